#!/usr/bin/env python3
"""Writes the game's music loops and jingles as WAV files under content/sounds/clips/ (44.1 kHz,
16-bit mono) with the clip assets that point at them. Running it again writes the same bytes.

Each piece is built from notes with short envelopes: a soft pad of chords, a bass line and an
arpeggio, so a loop reads as a few bars of music rather than one tone.
"""
import json
import math
import os
import random
import struct
import sys
import wave

RATE = 22050
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from generated import CONTENT  # noqa: E402  (content/, or the folder of --out)
ROOT = os.path.join(CONTENT, "sounds", "clips")

NOTES = {"C": 0, "C#": 1, "D": 2, "D#": 3, "E": 4, "F": 5, "F#": 6, "G": 7, "G#": 8, "A": 9, "A#": 10, "B": 11}


def freq(name):
    """'A4' -> 440 Hz."""
    note, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((NOTES[note] + 12 * (octave + 1) - 69) / 12)


def tone(buf, start, length, f, volume, shape="tri", attack=0.01, release=0.08):
    """Adds one note to `buf` (a list of floats) at `start` seconds."""
    first = int(start * RATE)
    count = int(length * RATE)
    for i in range(count):
        if first + i >= len(buf):
            break
        t = i / RATE
        phase = (f * t) % 1.0
        if shape == "tri":
            v = 4 * abs(phase - 0.5) - 1
        elif shape == "square":
            v = 0.6 if phase < 0.5 else -0.6
        else:
            v = math.sin(2 * math.pi * phase)
        env = min(1.0, t / attack) if attack > 0 else 1.0
        left = length - t
        if left < release:
            env *= max(0.0, left / release)
        buf[first + i] += v * volume * env


def piece(seconds):
    return [0.0] * int(seconds * RATE)


def write(name, buf, peak=0.8):
    top = max(1e-9, max(abs(x) for x in buf))
    scale = peak / top
    data = b"".join(struct.pack("<h", int(max(-1.0, min(1.0, x * scale)) * 32767)) for x in buf)
    path = os.path.join(ROOT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data)
    with open(os.path.join(ROOT, name + ".json"), "w") as f:
        f.write(json.dumps({"type": "AudioClip", "path": "sounds/clips/" + name + ".wav"}, indent=1) + "\n")


def loop(chords, bpm, bass_pattern, arp_pattern, melody=None):
    """Bars of four beats, one chord a bar: a pad, a bass on `bass_pattern` eighths, an arpeggio."""
    beat = 60.0 / bpm
    bar = 4 * beat
    buf = piece(bar * len(chords))
    for b, chord in enumerate(chords):
        t0 = b * bar
        for n in chord:
            tone(buf, t0, bar, freq(n), 0.10, "sine", attack=0.08, release=0.2)
        bass = chord[0][:-1] + str(int(chord[0][-1]) - 1)
        for step in bass_pattern:
            tone(buf, t0 + step * beat / 2, beat / 2 * 0.9, freq(bass), 0.30, "tri", release=0.05)
        for k, step in enumerate(arp_pattern):
            n = chord[k % len(chord)]
            up = n[:-1] + str(int(n[-1]) + 1)
            tone(buf, t0 + step * beat / 2, beat / 2 * 0.8, freq(up), 0.12, "square", release=0.06)
    for when, n, length in melody or []:
        tone(buf, when * beat, length * beat, freq(n), 0.18, "tri", attack=0.02, release=0.1)
    return buf


def main():
    os.makedirs(ROOT, exist_ok=True)
    # Home: four calm bars at 96 bpm.
    write("music_loop", loop([["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B3", "D4"]], 96,
                             [0, 4], [0, 2, 4, 6],
                             [(0, "E5", 1.5), (2, "G5", 1), (4, "C5", 2), (8, "C5", 1.5), (10, "A4", 1), (12, "B4", 3)]),
          peak=0.5)
    # The jigsaw museum: a gentle gallery stroll, four bars at 84 bpm.
    write("music_puzzle", loop([["F3", "A3", "C4"], ["D3", "F3", "A3"], ["A#2", "D3", "F3"], ["C3", "E3", "G3"]], 84,
                               [0, 4], [0, 2, 4, 6],
                               [(0, "A4", 1), (1, "C5", 1), (2, "F5", 2), (4, "E5", 1), (5, "D5", 1), (6, "A4", 2),
                                (8, "D5", 1.5), (10, "F5", 1), (11, "D5", 1), (12, "E5", 1), (13, "G5", 1), (14, "C5", 2)]),
          peak=0.45)
    # A level: eight driving bars at 128 bpm.
    chords = [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B3", "D4"]] * 2
    mel = [(0, "E5", 1), (1, "A5", 1), (2, "G5", 2), (4, "F5", 1), (5, "E5", 1), (6, "C5", 2),
           (8, "E5", 1), (9, "G5", 1), (10, "C6", 2), (12, "B5", 2), (14, "G5", 2),
           (16, "A5", 1), (17, "C6", 1), (18, "B5", 2), (20, "A5", 2), (22, "F5", 2),
           (24, "G5", 1), (25, "E5", 1), (26, "C5", 2), (28, "D5", 2), (30, "B4", 2)]
    write("music_level", loop(chords, 128, [0, 2, 3, 4, 6, 7], [0, 1, 2, 3, 4, 5, 6, 7], mel), peak=0.5)
    # The win: a rising major arpeggio into a held chord.
    win = piece(1.4)
    for k, n in enumerate(["C5", "E5", "G5"]):
        tone(win, k * 0.1, 0.25, freq(n), 0.5, "square", release=0.08)
    for n in ["C5", "E5", "G5", "C6"]:
        tone(win, 0.32, 1.05, freq(n), 0.3, "tri", release=0.5)
    write("win_jingle", win)
    # The loss: a falling minor line.
    lose = piece(1.1)
    for k, n in enumerate(["E4", "D#4", "D4"]):
        tone(lose, k * 0.22, 0.3, freq(n), 0.5, "tri", release=0.1)
    tone(lose, 0.66, 0.44, freq("C#4"), 0.5, "tri", release=0.3)
    write("lose", lose)
    # A brick breaking: a short crack of noise under a rising pop. A cascade's later clears pop a
    # whole tone higher each, so a combo climbs.
    for step in range(1, 6):
        crack = piece(0.16)
        rnd = random.Random(step)
        for i in range(int(0.03 * RATE)):
            crack[i] += (rnd.random() * 2 - 1) * 0.35 * (1 - i / (0.03 * RATE)) ** 2
        base = freq("E5") * 2 ** ((step - 1) * 2 / 12)
        for i in range(int(0.12 * RATE)):
            t = i / RATE
            f = base * (1 + 0.5 * t / 0.12)
            crack[i] += math.sin(2 * math.pi * f * t) * 0.5 * min(1.0, t / 0.003) * math.exp(-t / 0.04)
        write("brick_break_%d" % step, crack, peak=0.7)


if __name__ == "__main__":
    main()
