#!/usr/bin/env python3
"""Seed corpora and dictionaries for the fuzz targets (fuzz/targets), from our own content and the
shapes of the files the game keeps in its data folder.

    tools/fuzz/gather_corpora.py OUT

writes OUT/<target>/ (seed inputs) and OUT/<target>.dict (the format's keys and tokens, for
libFuzzer's -dict) for every target. Running it again rewrites the same files."""
import base64
import json
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"

JSON_TOKENS = ['"{"', '"}"', '"["', '"]"', '":"', '","', '"\\""', '"true"', '"false"', '"null"', '"-"', '"0"',
               '"1e309"', '"-1e309"', '"9223372036854775807"', '"18446744073709551615"', '"-9223372036854775808"',
               '"3.4e38"', '"1e39"', '"0.5"', '"\\\\u0000"', '"\\\\ud800"', '"\\xef\\xbb\\xbf"', '"\\xff"']

# A store as the game writes one: every kind of value the store holds.
STORE = {"data": {
    "coin_count": 250, "level_normal": 7, "is_sound_on": True, "player_name": "Ada",
    "energy_time": "2026-12-24T09:00:00+07:00", "daily_reset": "2026-12-24T00:00:00Z", "first_open": "2026-01-02T03:04:05.1234567",
    "ads_ids": ["a", "b"], "skin_state": {"owned": [1, 2], "current": 2}, "install_id": 18446744073709551615,
    "volume": 0.75, "time_scale": 1.0, "empty": None, "big": -9223372036854775808,
}}
PREFS = [{"language": "English", "platform_review_launched": 2, "volume": 0.5, "notification_list": "daily,hearts",
          "platform_notifications": json.dumps([{"id": 1, "channel": "default", "title": "Hearts", "message": "full",
                                                  "fire": 1798102800, "repeat": 86400}])},
         {}]
REMOTE = [{"values": [{"key": "level_show_inter", "value": "3"}, {"key": "ratio", "value": 0.25},
                      {"key": "enabled", "value": True}, {"key": "start", "value": "2026-12-26T10:30:00.5+01:00"},
                      {"key": "day", "value": "2026-12-26"}, {"key": "big", "value": "2147483648"}]}]

# The billing stand-in's orders file: each state, a product the catalogue no longer sells, a repeated
# id and an entry that is not an order.
ORDERS = [{"version": 1, "nextSequence": 9, "orders": [
    {"orderId": "LB.0011223344556677.1", "productId": "coins_pack_1", "type": "consumable", "state": "paid"},
    {"orderId": "LB.0011223344556677.2", "productId": "remove_ads", "type": "non_consumable", "state": "owned"},
    {"orderId": "LB.0011223344556677.3", "productId": "starter_pack", "type": "consumable", "state": "deferred"},
    {"orderId": "LB.0011223344556677.4", "productId": "remove_ads", "type": "non_consumable", "state": "paid"},
    {"orderId": "LB.0011223344556677.5", "productId": "retired_pack", "type": "consumable", "state": "paid"},
    {"orderId": "LB.0011223344556677.1", "productId": "coins_pack_2", "type": "consumable", "state": "paid"},
    {"orderId": "", "productId": "coins_pack_3", "state": "paid"}]},
    {"orders": []}]
SESSIONS = [{"install": "0123456789abcdef" * 4}, {"install": "short"}, {}]
DEVICE_IDS = ["0123456789abcdef0123456789abcdef\n", "0123456789ABCDEF0123456789ABCDEF", ""]
# A jigsaw board's record as the board writes it.
JIGSAW_SAVE = {"version": 1, "boardId": "puzzle_forest", "totalSlots": 20,
               "placed": [{"grid": {"x": 3, "y": 4}, "pieceId": "piece_001", "isLocked": True}],
               "scrollView": [{"pieceId": "piece_002", "normalizedPos": {"x": 0.25, "y": 0.5}, "grid": {"x": 1, "y": 0}}],
               "bag": ["piece_003", "piece_004"], "scrollNormalized": 0.5, "pieceQuantity": 4,
               "chests": [{"rewardType": 0, "atPoint": 5, "isClaimed": True}, {"rewardType": 1, "atPoint": 20, "isClaimed": False}],
               "isUnlocked": True, "iscomplete": False}
# The remote gift-code list: every reward kind the list may give (a skin, a booster, an icon), a
# multi-redeem code, entries the reader skips, and the text escaped once more as some consoles send it.
GIFT_CODES = [{"listData": [
    {"code": "GIFT100", "isMultiRedeem": True, "receiveCountMax": 5,
     "listReward": [{"type": 1, "count": 100, "icon": "coin"}, {"type": 3, "count": 2, "id": "Bomb"},
                    {"type": 11, "count": 1, "id": "skin_brick_candy"}, {"type": 10, "count": 1, "id": "skin_king_emerald"},
                    {"type": 12, "count": 50, "icon": "point"}, {"type": 4, "count": 3600}]},
    {"code": "snow-2026", "listReward": [{"type": 2, "count": 1, "icon": "heart"}]},
    {"code": "", "listReward": []}, {"code": "BAD", "receiveCountMax": 0}, 7]},
    {"listData": []}]
# Other players' leaderboard entries: metadata as the game submits it, and a backend name.
RANK_ENTRIES = [json.dumps({"COUNTRY_CODE": "FR", "AVATAR_ID": "avatar_2", "FRAME_ID": "frame_snow"}),
                json.dumps({"COUNTRY_CODE": "us", "AVATAR_ID": 3}), "\u00c9lodie#0042", "{}"]
# Values (not keys) a format gives meaning to.
VALUES = {
    "orders": ["paid", "deferred", "owned", "declined", "consumable", "non_consumable", "subscription", "remove_ads"],
    "catalogue": ["consumable", "non_consumable", "subscription", "unclassified", "USD"],
    "skeleton": ["linear", "stepped", "smooth", "default", "#ffffffff"],
    "localization": ["{0}", "{1}", "{{", "}}", "%s", "%n"],
    "gift_code": ["Bomb", "Time", "Swap", "coin", "heart", "point", "skin_brick_candy", "skin_king_emerald"],
    "leaderboard_metadata": ["COUNTRY_CODE", "AVATAR_ID", "FRAME_ID", "#", "\x1b", "\xc3\x89"],
}


def shipped(rel_glob):
    return sorted(p for p in CONTENT.glob(rel_glob) if p.is_file())


def is_asset(path):
    try:
        return "type" in json.loads(path.read_text())
    except (ValueError, UnicodeDecodeError):
        return False


def json_keys(paths):
    keys = set()

    def walk(v):
        if isinstance(v, dict):
            for k, x in v.items():
                keys.add(k)
                walk(x)
        elif isinstance(v, list):
            for x in v:
                walk(x)
    for p in paths:
        text = p.read_text() if isinstance(p, Path) else p
        try:
            walk(json.loads(text))
        except ValueError:
            for line in text.splitlines():
                try:
                    walk(json.loads(line))
                except ValueError:
                    pass
    return keys


def encrypt(plain):
    """The progress file's form: AES-128-CBC with the shipped key and IV texts, as Base64."""
    settings = json.loads((CONTENT / "settings/local_storage.json").read_text())
    hexed = [settings[k].ljust(16)[:16].encode().hex() for k in ("aesKey", "aesIV")]
    out = subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", hexed[0], "-iv", hexed[1], "-base64", "-A"],
                         input=plain.encode(), capture_output=True, check=True)
    return out.stdout


def main():
    out = Path(sys.argv[1])
    store_text = json.dumps(STORE, separators=(",", ":"))
    seeds = {
        "store": [store_text, '{"data":{}}', "null"],
        "preferences": [json.dumps(p) for p in PREFS],
        "remote_config": [json.dumps(r) for r in REMOTE] + [(CONTENT / "platform/remote_config.json").read_text()],
        "ingest_settings": [json.dumps({"enabled": True, "url": "http://127.0.0.1:8080/push", "api_key": "k" * 128,
                                         "timeout_seconds": 10, "queue_capacity": 64}), json.dumps({"enabled": False})],
        "cloud_copy": [json.dumps({"fileData": store_text}), json.dumps({"fileData": '{"data":{}}'})],
        "scene": shipped("scenes/*.json"),
        "level": shipped("levels/*.json"),
        "prefab": [p for p in shipped("prefabs/**/*.json") if not is_asset(p)],
        "asset": [p for p in shipped("**/*.json") if is_asset(p)],
        "input_script": sorted((ROOT / "tests/app/scripts").glob("*.jsonl")),
        "orders": [json.dumps(o) for o in ORDERS],
        "catalogue": [CONTENT / "platform/catalogue.json"],
        "asset_catalogue": [CONTENT / "catalogue/catalogue.json"],
        "game_services_session": [json.dumps(s) for s in SESSIONS],
        "device_id": DEVICE_IDS,
        "ads_config": [CONTENT / "platform/ads.json", json.dumps({"init_delay_seconds": -1, "revenue_usd": []})],
        "skeleton": shipped("skeletons/*.json"),
        "gift_code": [json.dumps(g) for g in GIFT_CODES] + [json.dumps(json.dumps(GIFT_CODES[0]))[1:-1]],
        "leaderboard_metadata": RANK_ENTRIES,
        "jigsaw_save": [json.dumps(JIGSAW_SAVE), json.dumps({"placed": None, "bag": None})],
        "localization": shipped("localization/English.json") + shipped("localization/*/English.json")
                        + shipped("localization/Thai.json"),
    }
    seeds["progress"] = [encrypt(s) for s in seeds["store"]]
    for target, items in seeds.items():
        d = out / target
        shutil.rmtree(d, ignore_errors=True)
        d.mkdir(parents=True)
        for i, item in enumerate(items):
            if isinstance(item, Path):
                shutil.copyfile(item, d / f"{i:04d}_{item.name}")
            else:
                (d / f"{i:04d}.seed").write_bytes(item if isinstance(item, bytes) else item.encode())
        texts = [p for p in items if isinstance(p, Path)] + [s for s in items if isinstance(s, str)]
        words = sorted(json_keys(texts))
        words += [v for v in VALUES.get(target, []) if v not in words]
        lines = [f"kw{i}={json.dumps(json.dumps(k))}" for i, k in enumerate(words)] + JSON_TOKENS
        (out / f"{target}.dict").write_text("\n".join(lines) + "\n")
        print(f"{target}: {len(items)} seeds, {len(words)} keys")


if __name__ == "__main__":
    main()
