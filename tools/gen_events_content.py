#!/usr/bin/env python3
# Writes the content of the Christmas event, the extra game modes and the gift codes (data, levels of
# the modes, prefabs, art and texts; tools/content/noel.py, modes.py, giftcode.py). Their home objects
# and popups are placed in the menu scene by tools/gen_home_content.py. Run from anywhere:
# python3 tools/gen_events_content.py [--out DIR]
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "content"))
from generated import CONTENT  # noqa: E402
import parts  # noqa: E402

parts.OUT = CONTENT
import giftcode  # noqa: E402
import modes  # noqa: E402
import noel  # noqa: E402

LANGUAGES = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese",
             "Thai", "Indonesian", "SimplifiedChinese"]
SOURCE = os.path.join(HERE, "..", "content")

noel.write_content(LANGUAGES)
modes.write_content(LANGUAGES, SOURCE)
giftcode.write_content(LANGUAGES)
