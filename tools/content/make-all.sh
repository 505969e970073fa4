#!/bin/sh
# Regenerates every generated file of the sample content in data/.
# Needs the Debian packages: imagemagick sox libsox-fmt-all fonts-dejavu-core python3
#   apt-get install -y imagemagick sox libsox-fmt-all fonts-dejavu-core python3
# The hand-written XML and INI files in data/ are not touched, except the grid
# font block of data/language.ini, which follows the grid font image.
set -e
cd "$(dirname "$0")"
python3 fonts.py
python3 check.py
