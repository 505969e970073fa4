"""Shared helpers for the content scripts: paths and ImageMagick / sox calls."""
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DATA = os.path.join(ROOT, "data")
WORK = os.environ.get("CONTENT_WORK", "/tmp/quorvel-content-work")  # scratch, never committed

# Debian binary names: a plain `convert` earlier on PATH may drop the alpha channel.
CONVERT = "convert-im6.q16"
IDENTIFY = "identify-im6.q16"
SOX = "sox"

FONTDIR = "/usr/share/fonts/truetype/dejavu/"


def font(name):
    return FONTDIR + name + ".ttf"


def data_path(game_path):
    """Turn a game path written with backslashes into the file under data/."""
    return os.path.join(DATA, *game_path.split("\\"))


def work_path(*names):
    p = os.path.join(WORK, *names)
    os.makedirs(os.path.dirname(p), exist_ok=True)
    return p


def ensure_dir_for(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def run(args, capture=False):
    args = [str(a) for a in args]
    try:
        if capture:
            return subprocess.run(args, check=True, stdout=subprocess.PIPE).stdout.decode()
        subprocess.run(args, check=True)
    except subprocess.CalledProcessError:
        sys.stderr.write("failed: " + " ".join(args) + "\n")
        raise


def im(*args):
    """Run convert-im6.q16 with the given arguments (lists are flattened)."""
    flat = []
    for a in args:
        if isinstance(a, (list, tuple)):
            flat.extend(a)
        else:
            flat.append(a)
    if flat and str(flat[-1]).lower().endswith(".png"):
        # No time stamps in the file, so that a rerun changes nothing.
        flat[-1:-1] = ["-define", "png:exclude-chunk=date,time", "-strip"]
    run([CONVERT] + flat)


def identify(fmt, path):
    return run([IDENTIFY, "-format", fmt, path], capture=True)


def out(game_path):
    """Destination file under data/ for a game path; the folder is created."""
    p = data_path(game_path)
    ensure_dir_for(p)
    return p
