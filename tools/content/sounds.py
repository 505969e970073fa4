"""Sound effects of sound.ini, the ambient sounds and the music loops, all
synthesised with sox and written as short mono Ogg Vorbis files."""
import os
from common import run, out, work_path, SOX

RATE = "22050"


def sox(*args):
    # -R: the same noise on every run (the Ogg stream serial still follows the clock).
    run([SOX, "-R"] + [str(a) for a in args])


def wav(name):
    return work_path("sound", name + ".wav")


def synth(path, dur, *waves, effects=()):
    sox("-n", "-r", RATE, "-c", "1", path, "synth", dur, *waves, *effects)


def to_ogg(src, game_path, quality=3):
    sox(src, "-r", RATE, "-c", "1", "-C", quality, out(game_path))


def concat(paths, dst, effects=()):
    sox(*paths, dst, *effects)


def mix(tracks, dst, effects=()):
    """Mix (path, volume) tracks without sox's automatic scaling."""
    args = ["-m"]
    for p, v in tracks:
        args += ["-v", v, p]
    sox(*args, dst, *effects)


def silence(path, dur):
    synth(path, dur, "sine", "100", effects=("vol", "0"))


def hz(note):
    """Frequency of a note name such as C4, F#3 or Bb5."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    n = names[note[0]]
    rest = note[1:]
    if rest.startswith("#"):
        n += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        n -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((n + 12 * (octave - 4)) / 12.0)


def effects():
    e = {}
    # Two variants of the find chime; the event picks one at random.
    a, b = wav("fi_a"), wav("fi_b")
    synth(a, 0.16, "sine", hz("C6"), "sine", hz("C7"), effects=("remix", "-", "fade", "0", "0.16", "0.1"))
    synth(b, 0.4, "sine", hz("G6"), "sine", hz("G7"), effects=("remix", "-", "fade", "0", "0.4", "0.35"))
    concat([a, b], wav("find_item"), ("reverb", "30", "gain", "-n", "-3"))
    e["find_item"] = wav("find_item")
    a, b = wav("fi2_a"), wav("fi2_b")
    synth(a, 0.16, "sine", hz("D6"), "sine", hz("D7"), effects=("remix", "-", "fade", "0", "0.16", "0.1"))
    synth(b, 0.4, "sine", hz("A6"), "sine", hz("A7"), effects=("remix", "-", "fade", "0", "0.4", "0.35"))
    concat([a, b], wav("find_item2"), ("reverb", "30", "gain", "-n", "-3"))
    e["find_item2"] = wav("find_item2")
    synth(wav("false_click"), 0.16, "square", "150-90", effects=("lowpass", "600", "fade", "0", "0.16", "0.12", "gain", "-n", "-4"))
    e["false_click"] = wav("false_click")
    tracks = []
    for i, n in enumerate(("E6", "G6", "C7", "E7")):
        p = wav("hint_%d" % i)
        synth(p, 0.09, "sine", hz(n), effects=("fade", "0", "0.09", "0.06"))
        tracks.append(p)
    concat(tracks, wav("hint"), ("reverb", "50", "gain", "-n", "-3"))
    e["hint"] = wav("hint")
    synth(wav("time_penalty"), 0.8, "sawtooth", "440-180", effects=("lowpass", "1400", "tremolo", "12", "60", "fade", "0", "0.8", "0.2", "gain", "-n", "-4"))
    e["time_penalty"] = wav("time_penalty")
    synth(wav("low_time"), 0.07, "sine", "1900", effects=("fade", "0", "0.07", "0.05", "gain", "-n", "-5"))
    e["low_time"] = wav("low_time")
    synth(wav("enter_location"), 0.8, "pinknoise", effects=("band", "1500", "900", "fade", "q", "0.35", "0.8", "0.4", "gain", "-n", "-6"))
    e["enter_location"] = wav("enter_location")
    synth(wav("exit_location"), 0.7, "pinknoise", effects=("band", "700", "500", "fade", "q", "0.15", "0.7", "0.5", "gain", "-n", "-6"))
    e["exit_location"] = wav("exit_location")
    tracks = []
    for i, n in enumerate(("C5", "E5", "G5", "C6")):
        p = wav("lc_%d" % i)
        synth(p, 0.5 if i == 3 else 0.14, "pluck", hz(n), effects=("fade", "0", "0.5" if i == 3 else "0.14", "0.1"))
        tracks.append(p)
    concat(tracks, wav("location_complete"), ("reverb", "40", "gain", "-n", "-3"))
    e["location_complete"] = wav("location_complete")
    tracks = []
    for i, (n, d) in enumerate((("G4", 0.16), ("C5", 0.16), ("E5", 0.16), ("G5", 0.4), ("E5", 0.16), ("G5", 0.9))):
        p = wav("lv_%d" % i)
        synth(p, d, "square", hz(n), "sine", hz(n) * 2, effects=("remix", "-", "lowpass", "2500", "fade", "0.01", d, min(0.1, d / 2)))
        tracks.append(p)
    concat(tracks, wav("level_complete"), ("reverb", "50", "gain", "-n", "-3"))
    e["level_complete"] = wav("level_complete")
    tracks = []
    for i, n in enumerate(("E4", "D#4", "D4", "C#4")):
        p = wav("lf_%d" % i)
        d = 0.9 if i == 3 else 0.35
        synth(p, d, "sawtooth", hz(n), effects=("lowpass", "900", "fade", "0.01", d, 0.2 if i == 3 else 0.05))
        tracks.append(p)
    concat(tracks, wav("level_failed"), ("reverb", "40", "gain", "-n", "-4"))
    e["level_failed"] = wav("level_failed")
    synth(wav("click"), 0.05, "sine", "1400-700", effects=("fade", "0", "0.05", "0.04", "gain", "-n", "-4"))
    e["click"] = wav("click")
    synth(wav("hover"), 0.05, "sine", "700-900", effects=("fade", "0", "0.05", "0.04", "gain", "-n", "-12"))
    e["hover"] = wav("hover")
    return e


def ambients():
    e = {}
    # Birds: a few quick chirps.
    tracks = []
    for i, (f, d) in enumerate((("3200-4300", 0.07), (None, 0.05), ("3600-4600", 0.06), (None, 0.2), ("2900-4100", 0.08), (None, 0.04), ("3300-4400", 0.07))):
        p = wav("bird_%d" % i)
        if f:
            synth(p, d, "sine", f, effects=("fade", "0", d, d / 2))
        else:
            silence(p, d)
        tracks.append(p)
    concat(tracks, wav("amb_birds"), ("reverb", "30", "gain", "-n", "-9"))
    e["amb_birds"] = wav("amb_birds")
    # Clock: tick, tock.
    tracks = []
    for i in range(4):
        p = wav("tick_%d" % i)
        synth(p, 0.5, "sine", "1500" if i % 2 == 0 else "1100", effects=("fade", "0", "0.5", "0.48"))
        tracks.append(p)
    concat(tracks, wav("amb_clock"), ("gain", "-n", "-12"))
    e["amb_clock"] = wav("amb_clock")
    synth(wav("amb_wind"), 3.5, "brownnoise", effects=("lowpass", "500", "tremolo", "0.4", "70", "fade", "q", "1", "3.5", "1.2", "gain", "-n", "-8"))
    e["amb_wind"] = wav("amb_wind")
    tracks = []
    for i, d in enumerate((0.06, 0.5, 0.06)):
        p = wav("drip_%d" % i)
        if i == 1:
            silence(p, d)
        else:
            synth(p, d, "sine", "1900-500", effects=("fade", "0", d, d / 2))
        tracks.append(p)
    concat(tracks, wav("amb_drip"), ("reverb", "70", "gain", "-n", "-10"))
    e["amb_drip"] = wav("amb_drip")
    tracks = []
    for i, f in enumerate(("1100-1500", "1500-900", "1200-1600")):
        p = wav("gull_%d" % i)
        synth(p, 0.35, "sawtooth", f, effects=("lowpass", "2500", "fade", "0.02", "0.35", "0.1"))
        tracks.append(p)
    concat(tracks, wav("amb_gulls"), ("reverb", "40", "gain", "-n", "-12"))
    e["amb_gulls"] = wav("amb_gulls")
    synth(wav("amb_waves"), 4.0, "pinknoise", effects=("lowpass", "1000", "tremolo", "0.3", "80", "fade", "q", "1.2", "4.0", "1.5", "gain", "-n", "-9"))
    e["amb_waves"] = wav("amb_waves")
    synth(wav("amb_crickets"), 1.4, "sine", "4400", effects=("tremolo", "28", "90", "tremolo", "2.2", "80", "fade", "0.1", "1.4", "0.3", "gain", "-n", "-16"))
    e["amb_crickets"] = wav("amb_crickets")
    synth(wav("amb_creak"), 0.9, "sawtooth", "90-150", effects=("lowpass", "700", "tremolo", "22", "50", "fade", "0.1", "0.9", "0.3", "gain", "-n", "-12"))
    e["amb_creak"] = wav("amb_creak")
    tracks = []
    for i, n in enumerate(("E7", "B6", "G#7", "C#7", "F#7")):
        p = wav("chime_%d" % i)
        synth(p, 0.25 if i < 4 else 1.2, "pluck", hz(n), effects=("fade", "0", "0.25" if i < 4 else "1.2", "0.1"))
        tracks.append(p)
    concat(tracks, wav("amb_chime"), ("reverb", "80", "gain", "-n", "-12"))
    e["amb_chime"] = wav("amb_chime")
    synth(wav("amb_pages"), 0.35, "whitenoise", effects=("highpass", "2000", "fade", "q", "0.05", "0.35", "0.25", "gain", "-n", "-14"))
    e["amb_pages"] = wav("amb_pages")
    tracks = []
    for i in range(3):
        p = wav("hammer_%d" % i)
        synth(p, 0.35, "square", "180", "sine", "1650", effects=("remix", "-", "lowpass", "3000", "fade", "0", "0.35", "0.33"))
        tracks.append(p)
    concat(tracks, wav("amb_hammer"), ("reverb", "20", "gain", "-n", "-12"))
    e["amb_hammer"] = wav("amb_hammer")
    synth(wav("amb_murmur"), 3.0, "brownnoise", effects=("band", "450", "300", "tremolo", "3.3", "40", "fade", "q", "0.8", "3.0", "0.8", "gain", "-n", "-12"))
    e["amb_murmur"] = wav("amb_murmur")
    synth(wav("amb_bubble"), 1.2, "sine", "300-700", effects=("tremolo", "9", "100", "fade", "0.1", "1.2", "0.3", "gain", "-n", "-14"))
    e["amb_bubble"] = wav("amb_bubble")
    return e


def music(name, bpm, chords, melody, wave="pluck", pad="sine"):
    """A loop: pad chords a bar each, a bass note per half bar and a melody.
    It ends on silence as it starts, so a loop or a fade is clean."""
    beat = 60.0 / bpm
    tracks = []
    t = 0.0
    idx = 0
    for chord in chords:
        for k, n in enumerate(chord):
            p = wav("%s_pad_%d_%d" % (name, idx, k))
            synth(p, beat * 4, pad, hz(n), effects=("fade", "q", beat, beat * 4, beat * 1.2, "pad", "%.3f" % t))
            tracks.append((p, 0.22))
        for half in (0, 2):
            p = wav("%s_bass_%d_%d" % (name, idx, half))
            synth(p, beat * 2, "pluck", hz(chord[0][:-1] + str(int(chord[0][-1]) - 1)),
                  effects=("fade", "0", beat * 2, beat, "pad", "%.3f" % (t + half * beat)))
            tracks.append((p, 0.45))
        t += beat * 4
        idx += 1
    t = 0.0
    for i, (n, beats) in enumerate(melody):
        if n != "-":
            p = wav("%s_mel_%d" % (name, i))
            d = beat * beats
            synth(p, d, wave, hz(n), effects=("fade", "0.005", d, min(d * 0.6, 0.4), "pad", "%.3f" % t))
            tracks.append((p, 0.5))
        t += beat * beats
    total = beat * 4 * len(chords)
    mix(tracks, wav(name), ("trim", "0", "%.3f" % total, "reverb", "35", "trim", "0", "%.3f" % total,
                           "gain", "-n", "-4", "fade", "0.02", "%.3f" % total, "0.3"))
    to_ogg(wav(name), "Music\\%s.ogg" % name, 0)


def main():
    for name, path in effects().items():
        to_ogg(path, "Sound\\%s.ogg" % name)
    for name, path in ambients().items():
        to_ogg(path, "Sound\\%s.ogg" % name)
    # Menu: calm, in C major.
    music("menu", 84,
          [("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4"),
           ("C4", "E4", "G4"), ("A3", "C4", "E4"), ("F3", "A3", "C4"), ("G3", "B3", "D4")],
          [("E5", 1), ("G5", 1), ("C6", 2), ("B5", 1), ("A5", 1), ("E5", 2), ("F5", 1), ("A5", 1), ("C6", 1), ("A5", 1),
           ("G5", 2), ("D5", 2), ("E5", 1), ("G5", 1), ("C6", 1), ("E6", 1), ("D6", 2), ("C6", 1), ("A5", 1),
           ("F5", 1), ("A5", 1), ("G5", 1), ("F5", 1), ("D5", 2), ("B4", 1), ("-", 1)])
    # Level 1: light, in G major.
    music("level1", 100,
          [("G3", "B3", "D4"), ("E3", "G3", "B3"), ("C4", "E4", "G4"), ("D4", "F#4", "A4")] * 2,
          [("B4", 0.5), ("D5", 0.5), ("G5", 1), ("F#5", 1), ("D5", 1), ("E5", 1), ("G5", 1), ("B5", 1), ("A5", 1),
           ("G5", 0.5), ("E5", 0.5), ("C5", 1), ("E5", 1), ("G5", 1), ("F#5", 1), ("A5", 1), ("D5", 2),
           ("B4", 0.5), ("D5", 0.5), ("G5", 1), ("A5", 1), ("B5", 1), ("G5", 1), ("E5", 1), ("B4", 2),
           ("C5", 1), ("E5", 1), ("G5", 1), ("E5", 1), ("D5", 1), ("F#5", 1), ("A4", 1), ("-", 1)], wave="pluck")
    # Level 2: mysterious, in A minor.
    music("level2", 88,
          [("A3", "C4", "E4"), ("F3", "A3", "C4"), ("D4", "F4", "A4"), ("E3", "G#3", "B3")] * 2,
          [("E5", 1), ("A5", 1), ("C6", 1), ("B5", 1), ("A5", 2), ("F5", 2), ("D5", 1), ("F5", 1), ("A5", 1), ("G#5", 1),
           ("B5", 2), ("E5", 2), ("C5", 1), ("E5", 1), ("A5", 1), ("C6", 1), ("B5", 1), ("A5", 1), ("F5", 2),
           ("D5", 1), ("F5", 1), ("E5", 1), ("D5", 1), ("B4", 2), ("G#4", 1), ("-", 1)], wave="pluck", pad="triangle")
    # Level 3: brisk, in D major.
    music("level3", 112,
          [("D4", "F#4", "A4"), ("B3", "D4", "F#4"), ("G3", "B3", "D4"), ("A3", "C#4", "E4")] * 2,
          [("F#5", 0.5), ("A5", 0.5), ("D6", 1), ("A5", 1), ("F#5", 1), ("B5", 1), ("F#5", 1), ("D5", 2),
           ("G5", 1), ("B5", 1), ("D6", 1), ("B5", 1), ("A5", 1), ("C#6", 1), ("E5", 2),
           ("D5", 0.5), ("F#5", 0.5), ("A5", 1), ("D6", 1), ("C#6", 1), ("B5", 1), ("A5", 1), ("F#5", 2),
           ("G5", 1), ("E5", 1), ("D5", 1), ("B4", 1), ("C#5", 1), ("E5", 1), ("A4", 1), ("-", 1)], wave="pluck")
    print("sounds and music")


if __name__ == "__main__":
    main()
