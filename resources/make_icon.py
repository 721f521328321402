#!/usr/bin/python3
"""Draws corvane.png, the program's 16 x 16 icon: a small maze with its path, in the
window's default colours (white floor, dark walls, red path). Run it again after
changing the picture below; needs Debian's python3-pil (/usr/bin/python3)."""
from pathlib import Path

from PIL import Image

PICTURE = [
    "################",
    "oo.....#.......#",
    "#o###.#.#.###.##",
    "#o..#...#...#..#",
    "#o#.#####.#.##.#",
    "#o#.....#.#....#",
    "#o#####.#.####.#",
    "#ooooo#...#....#",
    "#####o#####.####",
    "#...#ooooooo#..#",
    "#.#.#######o#.##",
    "#.#.....#..o...#",
    "#.#####.#.#o##.#",
    "#.....#...#oooo#",
    "#######.#####.oo",
    "################",
]
COLOURS = {".": (255, 255, 255), "#": (32, 40, 56), "o": (224, 24, 24)}


def main() -> None:
    assert len(PICTURE) == 16 and all(len(row) == 16 for row in PICTURE)
    image = Image.new("RGB", (16, 16))
    image.putdata([COLOURS[c] for row in PICTURE for c in row])
    # A palette picture: the 256-colour icon the window and the desktop show.
    image = image.quantize(colors=len(COLOURS))
    image.save(Path(__file__).with_name("corvane.png"), optimize=True)


if __name__ == "__main__":
    main()
