#!/usr/bin/env python3
"""Measures every clip in a folder with sox: peak, RMS, clipped samples, and for
loops the size of the jump across the seam compared with the clip's own sample-
to-sample movement (a seam within the clip's usual 99.9% is not a click). Usage: check_sounds.py <folder>"""
import array, re, subprocess, sys, os

LOOPS = {"menu_music", "level_music_1", "level_music_2", "level_music_3", "level_over_music", "engine_hum",
         "plasmabeam_loop", "lightning_gun_loop", "guided_missile", "shield", "missile_warning_alert", "spark_curtain"}

def decode(path):
    out = subprocess.run(["sox", path, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-"],
                         capture_output=True, check=True).stdout
    a = array.array("h"); a.frombytes(out); return a

def main(folder):
    bad = 0
    print(f"{'clip':32} {'peak dB':>8} {'rms dB':>8} {'clipped':>8} {'seam':>10}")
    for name in sorted(os.listdir(folder)):
        stem, ext = os.path.splitext(name)
        if ext not in (".wav", ".ogg"): continue
        x = decode(os.path.join(folder, name))
        n = len(x)
        peak = max(abs(v) for v in x) / 32768
        rms = (sum(v * v for v in x) / n) ** 0.5 / 32768
        clipped = sum(1 for v in x if abs(v) >= 32760)
        import math
        pk_db = 20 * math.log10(peak) if peak else -999
        rms_db = 20 * math.log10(rms) if rms else -999
        seam = ""
        problem = rms_db < -35 or clipped > 0
        if stem in LOOPS:
            # Second difference (deviation from a straight-line continuation) at the
            # seam, against the 99.9th percentile of the same measure inside the clip.
            d2 = sorted(abs(x[i + 1] - 2 * x[i] + x[i - 1]) for i in range(1, n - 1))
            p999 = d2[int(len(d2) * 0.999)] or 1
            at_seam = max(abs(x[0] - 2 * x[n - 1] + x[n - 2]), abs(x[1] - 2 * x[0] + x[n - 1]))
            ratio = at_seam / p999
            seam = f"{ratio:8.2f}x"
            problem = problem or ratio > 1.0
        bad += problem
        print(f"{name:32} {pk_db:8.2f} {rms_db:8.2f} {clipped:8d} {seam:>10} {'PROBLEM' if problem else ''}")
    print("all clips pass" if not bad else f"{bad} clip(s) with problems")
    return 1 if bad else 0

if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
