#!/usr/bin/env python3
"""Writes the game's sounds into assets/sounds: every effect synthesized with SoX,
the shop's music rendered by FluidSynth from the score below with a General MIDI
sound font. The same run writes the same files.

Needs (generator only, not the build): apt-get install sox libsox-fmt-all fluidsynth fluid-soundfont-gm
  SOUND_FONT=/path/to/font.sf2 picks another General MIDI font (timgm6mb-soundfont works too).

Every effect is brought to the same loudness (RMS over its sounding part) unless its
peak would pass the ceiling first; nothing is written above -1 dBFS. The music is
rendered three times over and the middle pass is cut out sample-exact, so its end
runs straight into its start (the reverb of the last bar is already in the first).
"""
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "sounds")
RATE = 44100
TARGET_RMS_DB = -20.0  # loudness every effect is brought to
PEAK_CEILING_DB = -1.5  # leaves room for the encoder's overshoot
OGG_QUALITY = "3"
SOUND_FONTS = [os.environ.get("SOUND_FONT", ""), "/usr/share/sounds/sf2/FluidR3_GM.sf2",
               "/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/default-GM.sf2"]

work = tempfile.mkdtemp(prefix="sounds-")
counter = [0]


def sox(*args):
    subprocess.run(["sox", "-V1", "-R", *map(str, args)], check=True)


def temp(name="t"):
    counter[0] += 1
    return os.path.join(work, f"{name}-{counter[0]}.wav")


def synth(seconds, *waveform, effects=()):
    """One mono voice: sox's synth with the given waveform, then effects."""
    out = temp()
    sox("-n", "-r", RATE, "-c", 1, "-b", 16, out, "synth", seconds, *waveform, *effects)
    return out


def tone(freq, seconds, shape="sine", decay=None, effects=()):
    """A note that dies away exponentially (decay: seconds to fall by 60 dB)."""
    fx = list(effects)
    fx += ["fade", "q", 0.003, seconds, min(seconds * 0.9, decay or seconds * 0.6)]
    return synth(seconds, shape, freq, effects=fx)


def noise(seconds, color="whitenoise", effects=()):
    return synth(seconds, color, effects=list(effects) + ["fade", "q", 0.002, seconds, seconds * 0.7])


def delayed(path, seconds):
    out = temp()
    sox(path, out, "pad", seconds, 0)
    return out


def mix(*parts):
    if len(parts) == 1:
        return parts[0]
    out = temp()
    sox("-m", *parts, out)
    return out


def chain(*parts, gap=0.0):
    """Parts one after the other, each starting gap seconds after the last one's start."""
    return mix(*[delayed(p, i * gap) for i, p in enumerate(parts)])


def stat(path):
    text = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True, check=True).stderr
    values = {}
    for line in text.splitlines():
        m = re.match(r"\s*([^:]+?)\s*:\s*(-?[0-9.e+-]+)", line)
        if m:
            values[m.group(1)] = float(m.group(2))
    return values


def db(x):
    import math
    return 20 * math.log10(max(x, 1e-9))


def finish(path, name):
    """Loudness matched, silence trimmed from the end, encoded to OGG."""
    trimmed = temp()
    sox(path, trimmed, "reverse", "silence", 1, 0.002, "0.05%", "reverse")
    s = stat(trimmed)
    gain = min(TARGET_RMS_DB - db(s["RMS     amplitude"]), PEAK_CEILING_DB - db(s["Maximum amplitude"]))
    out = os.path.join(ROOT, name + ".ogg")
    sox(trimmed, "-C", OGG_QUALITY, out, "gain", f"{gain:.2f}")
    return out


# ---------------------------------------------------------------- the effects

C5, E5, G5, A5, C6, D6, E6, G6, A6, C7 = 523.25, 659.25, 783.99, 880.0, 1046.5, 1174.7, 1318.5, 1568.0, 1760.0, 2093.0


def coin(freq=E6, seconds=0.35):
    return mix(tone(freq, seconds, decay=seconds), tone(freq * 1.5, seconds * 0.8, decay=seconds * 0.6, effects=["vol", 0.5]))


def pop(low, high):
    return mix(synth(0.09, "sine", f"{low}-{high}", effects=["fade", "q", 0.002, 0.09, 0.07]),
               noise(0.015, effects=["highpass", 3000, "vol", 0.3]))


def step(cut, pitch):
    thud = tone(pitch, 0.08, decay=0.05)
    scuff = noise(0.06, "brownnoise", effects=["lowpass", cut, "vol", 0.8])
    return mix(thud, scuff)


def horn(seconds, beeps=1):
    one = mix(synth(seconds, "square", 370, effects=["lowpass", 1800, "vol", 0.5, "fade", "t", 0.01, seconds, 0.03]),
              synth(seconds, "square", 466, effects=["lowpass", 1800, "vol", 0.5, "fade", "t", 0.01, seconds, 0.03]))
    return chain(*[one] * beeps, gap=seconds * 1.6)


def swoosh(seconds, low, high):
    return mix(noise(seconds, "pinknoise", effects=["sinc", f"{low}-{high}", "fade", "t", seconds * 0.4, seconds, seconds * 0.5]),
               synth(seconds, "sine", f"{low / 2}-{high / 2}", effects=["vol", 0.15, "fade", "t", seconds * 0.4, seconds, seconds * 0.5]))


def arpeggio(freqs, gap, seconds, shape="triangle"):
    return chain(*[tone(f, seconds, shape, decay=seconds) for f in freqs], gap=gap)


EFFECTS = {
    "ButtonClick": lambda: mix(tone(1800, 0.04, decay=0.02), noise(0.01, effects=["highpass", 4000, "vol", 0.4])),
    "UIUpgrade": lambda: mix(synth(0.25, "triangle", "500-1400", effects=["fade", "q", 0.005, 0.25, 0.12]),
                             delayed(coin(G6, 0.3), 0.12)),
    "Bell": lambda: mix(tone(2480, 1.2, decay=1.2), tone(2480 * 2.76, 0.6, decay=0.4, effects=["vol", 0.3]),
                        tone(2480 * 1.5, 0.9, decay=0.8, effects=["vol", 0.2])),
    "HornLong": lambda: horn(0.8),
    "HornShort": lambda: horn(0.14, beeps=2),
    "CashRegister": lambda: mix(noise(0.08, effects=["bandpass", 2500, "1q", "vol", 0.6]),
                                delayed(mix(coin(C7, 0.6), coin(E6, 0.6)), 0.07)),
    "Door": lambda: mix(synth(0.35, "sawtooth", "90-70", effects=["lowpass", 500, "tremolo", 22, 60, "fade", "t", 0.03, 0.35, 0.2]),
                        noise(0.12, "brownnoise", effects=["lowpass", 300])),
    "Open1": lambda: arpeggio([C6, E6], 0.08, 0.4),
    "Open2": lambda: arpeggio([E6, G6], 0.08, 0.4),
    "Open3": lambda: arpeggio([G6, C7], 0.08, 0.45),
    "OpenSwoosh1": lambda: swoosh(0.4, 400, 3000),
    "OpenSwoosh2": lambda: swoosh(0.5, 250, 2000),
    "StepL": lambda: step(700, 90),
    "StepR": lambda: step(850, 105),
    "MoneyCollect": lambda: chain(coin(E6, 0.25), coin(A6, 0.3), gap=0.06),
    "MoneyDrop": lambda: chain(coin(A6, 0.18), coin(E6, 0.18), coin(C6, 0.22), gap=0.07),
    "MoneyDropUpgrade": lambda: mix(arpeggio([C5, E5, G5, C6], 0.07, 0.35, "square"), delayed(coin(C7, 0.5), 0.28)),
    "Pop-1": lambda: pop(500, 1300),
    "Pop-2": lambda: pop(560, 1450),
    "Pop-3": lambda: pop(630, 1600),
    "Pop-4": lambda: pop(700, 1800),
    "PhoneTalking": lambda: synth(1.4, "sawtooth", "170-210", effects=[
        "lowpass", 900, "tremolo", 5.5, 90, "fade", "t", 0.05, 1.4, 0.2]),
    "Confetti": lambda: mix(noise(0.12, effects=["highpass", 1500]),
                            delayed(chain(tone(G6, 0.2), tone(C7, 0.2), tone(E6 * 2, 0.25), gap=0.06), 0.05)),
    "JetpackBoost": lambda: noise(0.5, "brownnoise", effects=["lowpass", 1200, "fade", "t", 0.15, 0.5, 0.25]),
    "JetpackBrake": lambda: mix(noise(0.35, "brownnoise", effects=["lowpass", 600]),
                                synth(0.35, "sine", "180-60", effects=["vol", 0.4, "fade", "t", 0.01, 0.35, 0.3])),
    "Trash": lambda: chain(noise(0.07, effects=["bandpass", 1800, "2q"]), noise(0.07, effects=["bandpass", 1200, "2q"]),
                           noise(0.1, "brownnoise", effects=["lowpass", 700]), gap=0.06),
    "InsufficientCoin": lambda: chain(synth(0.13, "square", 155, effects=["lowpass", 1200, "fade", "t", 0.005, 0.13, 0.02]),
                                      synth(0.18, "square", 130, effects=["lowpass", 1200, "fade", "t", 0.005, 0.18, 0.04]), gap=0.16),
    "MotorGas": lambda: mix(synth(1.2, "sawtooth", "55-130", effects=["lowpass", 700, "tremolo", 28, 70, "fade", "t", 0.05, 1.2, 0.5]),
                            noise(1.2, "brownnoise", effects=["lowpass", 400, "vol", 0.5])),
    "Refill": lambda: noise(0.9, "pinknoise", effects=["bandpass", 900, "3q", "tremolo", 11, 60, "fade", "t", 0.05, 0.9, 0.3]),
    "OfflineReward": lambda: mix(arpeggio([C5, E5, G5, C6, E6], 0.09, 0.45, "triangle"),
                                 delayed(chain(coin(C7, 0.3), coin(A6, 0.3), coin(C7, 0.4), gap=0.08), 0.4)),
}

# ---------------------------------------------------------------- the music: a score of our own

BPM = 112
TICKS = 480  # per beat
# (bar chord root, chord notes) for one 8-bar pass; the piece is two passes, the second
# with the tune an octave up in places.
CHORDS = [("C", [48, 52, 55]), ("A", [45, 48, 52]), ("F", [41, 45, 48]), ("G", [43, 47, 50]),
          ("C", [48, 52, 55]), ("A", [45, 48, 52]), ("D", [50, 53, 57]), ("G", [43, 47, 50])]
# The tune: (beat within the 8 bars, length in beats, MIDI note).
TUNE = [
    (0, 1, 72), (1, 0.5, 74), (1.5, 0.5, 76), (2, 1, 79), (3, 1, 76),
    (4, 1.5, 76), (5.5, 0.5, 74), (6, 1, 72), (7, 1, 69),
    (8, 1, 69), (9, 0.5, 72), (9.5, 0.5, 77), (10, 1.5, 77), (11.5, 0.5, 76),
    (12, 1, 74), (13, 1, 71), (14, 2, 74),
    (16, 1, 72), (17, 0.5, 74), (17.5, 0.5, 76), (18, 1, 79), (19, 1, 81),
    (20, 1.5, 79), (21.5, 0.5, 76), (22, 2, 72),
    (24, 1, 74), (25, 0.5, 77), (25.5, 0.5, 81), (26, 1, 79), (27, 1, 77),
    (28, 1, 76), (29, 1, 74), (30, 1, 71), (31, 1, 67),
]
PASSES_IN_LOOP = 2


def loop_notes():
    """(channel, start beat, length, note, velocity) of one loop of the piece."""
    notes = []
    for p in range(PASSES_IN_LOOP):
        base = p * 32
        for bar, (_, chord) in enumerate(CHORDS):
            b = base + bar * 4
            root = chord[0] - 12 if chord[0] >= 48 else chord[0]
            # Bass: root and fifth, a walking step into the next bar.
            for beat, note in [(0, root), (1, root + 7), (2, root + 12), (3, root + 7)]:
                notes.append((1, b + beat, 0.9, note, 88))
            # Guitar: off-beat chords.
            for beat in (0.5, 1.5, 2.5, 3.5):
                for n in chord:
                    notes.append((2, b + beat, 0.4, n + 12, 58))
            # Shaker on every half beat, a little accent on the beat.
            for half in range(8):
                notes.append((9, b + half * 0.5, 0.25, 70, 52 if half % 2 else 66))
            notes.append((9, b, 0.5, 36, 70))
            notes.append((9, b + 2, 0.5, 38, 55))
        for beat, length, note in TUNE:
            up = 12 if p == 1 and 16 <= beat < 24 else 0
            notes.append((0, base + beat, length * 0.92, note + up, 92))
    return notes


def vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


def write_midi(path, repeats):
    loop_beats = PASSES_IN_LOOP * 32
    events = []  # (tick, order, bytes)
    programs = {0: 21, 1: 32, 2: 24}  # accordion, acoustic bass, nylon guitar
    for ch, prog in programs.items():
        events.append((0, 0, bytes([0xC0 | ch, prog])))
        events.append((0, 0, bytes([0xB0 | ch, 93, 0])))  # no chorus: every pass sounds the same
        events.append((0, 0, bytes([0xB0 | ch, 91, 30])))  # a little room
    events.append((0, 0, bytes([0xB0 | 9, 91, 20])))
    for r in range(repeats):
        for ch, start, length, note, vel in loop_notes():
            t0 = round((r * loop_beats + start) * TICKS)
            t1 = round((r * loop_beats + start + length) * TICKS)
            events.append((t0, 2, bytes([0x90 | ch, note, vel])))
            events.append((t1, 1, bytes([0x80 | ch, note, 0])))
    events.sort(key=lambda e: (e[0], e[1]))
    track = bytearray(b"\x00\xFF\x51\x03" + struct.pack(">I", round(60_000_000 / BPM))[1:])
    last = 0
    for tick, _, data in events:
        track += vlq(tick - last) + data
        last = tick
    track += b"\x00\xFF\x2F\x00"
    with open(path, "wb") as f:
        f.write(b"MThd" + struct.pack(">IHHH", 6, 0, 1, TICKS))
        f.write(b"MTrk" + struct.pack(">I", len(track)) + track)
    return loop_beats * 60.0 / BPM


def music():
    font = next((f for f in SOUND_FONTS if f and os.path.exists(f)), None)
    if not font:
        sys.exit("no General MIDI sound font: apt-get install fluid-soundfont-gm (or set SOUND_FONT)")
    mid = os.path.join(work, "music.mid")
    loop_seconds = write_midi(mid, 3)
    rendered = os.path.join(work, "music-raw.wav")
    subprocess.run(["fluidsynth", "-q", "-n", "-i", "-r", str(RATE), "-g", "0.6", "-o", "synth.chorus.active=0",
                    "-F", rendered, font, mid], check=True)
    loop = round(loop_seconds * RATE)
    middle = temp("music")
    sox(rendered, middle, "trim", f"{loop}s", f"{loop}s")
    s = stat(middle)
    gain = min(-17.0 - db(s["RMS     amplitude"]), PEAK_CEILING_DB - db(s["Maximum amplitude"]))
    out = os.path.join(ROOT, "Music.ogg")
    sox(middle, "-C", "2", out, "gain", f"{gain:.2f}")
    return out


def main():
    for tool in ("sox", "fluidsynth"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install sox libsox-fmt-all fluidsynth fluid-soundfont-gm")
    os.makedirs(ROOT, exist_ok=True)
    for old in os.listdir(ROOT):
        if old.endswith(".ogg"):
            os.remove(os.path.join(ROOT, old))
    written = [finish(make(), name) for name, make in EFFECTS.items()]
    written.append(music())
    shutil.rmtree(work)
    total = sum(os.path.getsize(p) for p in written)
    print(f"{len(written)} sounds, {total / 1024:.0f} KiB in {os.path.normpath(ROOT)}")


if __name__ == "__main__":
    main()
