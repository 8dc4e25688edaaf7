"""Short synthesised sounds (16-bit mono WAV, 22.05 kHz): the UI click, the round's win and loss
stings, a collision thump and a looping background tune. Deterministic: noise comes from a
seeded generator, so two runs write the same bytes.
"""
import io
import math
import random
import struct
import wave

RATE = 22050


def _wav(samples):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32000)) for s in samples))
    return out.getvalue()


def _envelope(t, attack, decay, length):
    if t < attack:
        return t / attack
    return max(0.0, 1.0 - (t - attack) / max(1e-6, decay)) if t < length else 0.0


def _tone(freq, length, volume=0.5, attack=0.005, shape="sine"):
    n = int(length * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        phase = 2 * math.pi * freq * t
        if shape == "square":
            v = 1.0 if math.sin(phase) >= 0 else -1.0
            v *= 0.4
        elif shape == "triangle":
            v = 2 / math.pi * math.asin(math.sin(phase))
        else:
            v = math.sin(phase)
        out.append(v * volume * _envelope(t, attack, length - attack, length))
    return out


def _sequence(notes, gap=0.0, shape="sine", volume=0.45):
    out = []
    for freq, length in notes:
        out += _tone(freq, length, volume, shape=shape) if freq else [0.0] * int(length * RATE)
        out += [0.0] * int(gap * RATE)
    return out


def click():
    n = int(0.06 * RATE)
    return [math.sin(2 * math.pi * (1800 - 9000 * i / RATE) * i / RATE) * 0.6 * (1 - i / n) for i in range(n)]


def level_completed():
    return _sequence([(523.25, 0.12), (659.25, 0.12), (783.99, 0.12), (1046.5, 0.35)], shape="triangle")


def level_failed():
    return _sequence([(392.0, 0.18), (349.23, 0.18), (311.13, 0.18), (261.63, 0.45)], shape="triangle")


def collision():
    rnd = random.Random(7)
    n = int(0.18 * RATE)
    out = []
    low = 0.0
    for i in range(n):
        t = i / RATE
        low += (rnd.uniform(-1, 1) - low) * 0.15
        out.append((low * 2.5 + math.sin(2 * math.pi * 90 * t) * 0.6) * math.exp(-t * 22))
    return out


def music():
    """Eight bars of a light loop: a bass line and a melody, 120 beats per minute."""
    beat = 0.5
    chords = [261.63, 220.0, 174.61, 196.0] * 2
    melody = [659.25, 783.99, 880.0, 783.99, 659.25, 587.33, 523.25, 587.33]
    length = int(len(chords) * 4 * beat * RATE)
    out = [0.0] * length
    for bar, root in enumerate(chords):
        for b in range(4):
            start = int((bar * 4 + b) * beat * RATE)
            for i, v in enumerate(_tone(root / 2, beat * 0.9, 0.28, shape="triangle")):
                out[start + i] += v
        for b in range(2):
            note = melody[(bar * 2 + b) % len(melody)]
            start = int((bar * 4 + b * 2) * beat * RATE)
            for i, v in enumerate(_tone(note, beat * 1.6, 0.16)):
                if start + i < length:
                    out[start + i] += v
    return out


SOUNDS = {
    "UIButtonClick": click,
    "LevelCompleted": level_completed,
    "LevelFailed": level_failed,
    "Collision": collision,
    "DefaultMusic": music,
}


def wav(name):
    return _wav(SOUNDS[name]())
