#!/bin/sh
# Regenerates every generated file of the sample content in data/, then walks
# the content as the game reads it and reports any problem.
#
# Needs these Debian packages (python3 only for the scripts themselves):
#   apt-get install -y imagemagick sox libsox-fmt-all fonts-dejavu-core python3
#
# Written here: the images of Fonts\, Graphics\, Graphics\Shapes\ and kemblo\,
# the sounds of Sound\ and Music\, Levels\objects.xml, Levels\locations.xml and
# the grid-font block of language.ini. Every other text file of data/ is
# written by hand. Scratch files go to $CONTENT_WORK (default
# /tmp/quorvel-content-work).
set -e
cd "$(dirname "$0")"
python3 fonts.py
python3 ui.py
python3 items.py
python3 scenes.py
python3 locations.py
python3 sounds.py
python3 check.py
