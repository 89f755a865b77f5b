#!/usr/bin/env python3
"""Writes the jigsaw's video popup: content/prefabs/jigsaw/video_popup.json (a board's clip in a frame,
the skip button that appears after a second, the end card's banner two seconds in) and its texts
(content/localization/jigsaw_video). `wire_manager` lists the popup in the menu's popup manager
(idempotent). The clips themselves come from tools/jigsaw_video. Run from anywhere:
python3 tools/content/jigsaw_video.py [--out DIR]"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(__file__), ".."))
import parts  # noqa: E402
from generated import CONTENT, stamped  # noqa: E402
from parts import FULL, button, call, image, localized, obj, rt, text  # noqa: E402

TOOL = "content/jigsaw_video.py"
POPUP = "prefabs/jigsaw/video_popup"
LANGS = ["English", "Spanish", "Portuguese", "German", "French", "Russian", "Japanese", "Korean", "Vietnamese", "Thai",
         "Indonesian", "SimplifiedChinese"]
TEXTS = {
    "jigsaw_video_skip": ["Skip", "Saltar", "Pular", "Überspringen", "Passer", "Пропустить", "スキップ", "건너뛰기", "Bỏ qua",
                          "ข้าม", "Lewati", "跳过"],
    "jigsaw_video_done": ["Picture complete!", "¡Imagen completa!", "Imagem completa!", "Bild fertig!", "Image terminée !",
                          "Картина собрана!", "絵が完成！", "그림 완성!", "Hoàn thành bức tranh!", "ภาพเสร็จสมบูรณ์!",
                          "Gambar selesai!", "拼图完成！"],
    "jigsaw_video_replay": ["Replay", "Repetir", "Rever", "Ansehen", "Revoir", "Повтор", "再生", "다시 보기", "Xem lại", "ดูอีกครั้ง",
                            "Putar", "重播"],
}


def write(key, value, stamp=False):
    parts.OUT = CONTENT
    parts.write(key, stamped(TOOL, value) if stamp else value)


def video_popup():
    popup = {"type": "VideoPopup", "id": "video_popup", "animationAsset": "prefabs/popups/anim_scale", "animationTarget": "Panel",
             "placement": "jigsaw_video", "videoUI": "Panel/Video", "pauseAllSoundEvent": "sounds/events/pause_all_sounds",
             "resumeAllSoundEvent": "sounds/events/resume_all_sounds", "timeSkip": 1, "buttonSkip": "Panel/SkipButton"}
    video = obj("Video", [rt((0.5, 0.5), (0.5, 0.5), (0, 30), (960, 552)),
                          {"type": "VideoPlayer", "isLooping": False},
                          {"type": "VideoImage", "preserveAspect": True, "raycastTarget": False},
                          {"type": "VideoUI", "videoPlayer": "Panel/Video", "videoDisplay": "Panel/Video",
                           "onFinishedEvent": [call("", "VideoPopup", "OnVideoFinished")]}])
    skip = obj("SkipButton", [rt((1, 0), (1, 0), (-150, 70), (240, 100)), image("sprites/jigsaw/no_button", raycast=True),
                              button([call("", "VideoPopup", "Skip")])],
               [obj("Label", [rt(*FULL), text("jigsaw_video_skip", 44, "#ffffff", outline=5, outline_color="#3a1f0e"), localized()])],
               active=False)
    banner = obj("Banner", [rt((0.5, 1), (0.5, 1), (0, 10), (720, 130)), image("sprites/popups/header", sliced=True)],
                 [obj("Label", [rt((0, 0), (1, 1), (0, 4), (-40, 0)),
                                text("jigsaw_video_done", 56, "#ffffff", outline=6, outline_color="#a8401a"), localized()])])
    end_card = obj("EndCard", [rt(*FULL), {"type": "EndCardDelayShow", "delayTime": 2, "group": "Panel/EndCard/Banner"}], [banner])
    frame = obj("Frame", [rt((0.5, 0.5), (0.5, 0.5), (0, 30), (1000, 592)), image("sprites/jigsaw/table_frame", sliced=True)])
    panel = obj("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0, 0), (1040, 820))], [frame, video, end_card, skip])
    return obj("VideoPopup", [rt(*FULL), {"type": "Canvas"}, {"type": "CanvasGroup"}, popup],
               [obj("Dim", [rt(*FULL), image("sprites/white_square", "#0b0718e6", raycast=True)]), panel])


def wire_manager(templates):
    """Lists the video popup in the menu's popup manager (idempotent)."""
    if POPUP not in templates:
        templates.append(POPUP)


def main():
    write(POPUP, video_popup(), stamp=True)
    for i, lang in enumerate(LANGS):
        write("localization/jigsaw_video/" + lang, {"language": lang, "texts": {k: v[i] for k, v in TEXTS.items()}})


if __name__ == "__main__":
    main()
