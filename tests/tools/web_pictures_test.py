"""The page's pictures from web-export and web-fonts: one SVG for each picture the page asks
for, at its control's size, self-contained, and in Chromium the same as the desktop draws it;
the icons the web app's manifest names; and the templates web-export fills from the design."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

from PIL import Image, ImageChops, ImageStat

EXPORT = sys.argv.pop(1)
FONTS_SCRIPT = sys.argv.pop(1)
FONT_DIR = sys.argv.pop(1)
MANIFEST = sys.argv.pop(1)
CHROMIUM = shutil.which("chromium")

# The names the page loads (the design's picture names), and flashpic's drawing.
NAMES = ([f"card{k}" for k in range(1, 33)] + [f"trump{s}" for s in range(4)]
         + ["back", "rules", "win", "loss", "drawing"])
GAP = 8
# Mean difference per channel (0-255) between Chromium's picture and the desktop's: edges differ
# a little. Some differ more: the card back's fine lattice, the drawing (drawn without smoothing
# on the desktop) and the rules (the browser spaces the letters a little wider). A lattice over
# the back's border costs 18, the drawing without its white ground 35, the rules in the wide
# bold face 25.
MOST = {"back": 13.0, "drawing": 13.0, "rules": 14.0}
MOST_ELSEWHERE = 4.0


def layout(sizes, width=1400):
    """Places the pictures in rows, left to right: name -> (x, y)."""
    places, x, y, row = {}, GAP, GAP, 0
    for name, (w, h) in sizes.items():
        if x + w + GAP > width:
            x, y, row = GAP, y + row + GAP, 0
        places[name] = (x, y)
        x, row = x + w + GAP, max(row, h)
    return places, y + row + GAP


class WebPictures(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp(prefix="web-pictures-")
        cls.site = os.path.join(cls.dir, "site")
        cls.desktop = os.path.join(cls.dir, "desktop")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        subprocess.run([EXPORT, cls.site, MANIFEST], check=True, env=env, timeout=120)
        subprocess.run([FONTS_SCRIPT, FONT_DIR, cls.site], check=True, timeout=120)
        subprocess.run([EXPORT, "--png", cls.desktop], check=True, env=env, timeout=120)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.dir)

    def svg(self, name):
        with open(os.path.join(self.site, "pictures", name + ".svg"), encoding="utf-8") as f:
            return f.read()

    def desktop_png(self, name):
        return Image.open(os.path.join(self.desktop, name + ".png")).convert("RGB")

    def test_one_file_for_each_picture_the_page_loads(self):
        self.assertEqual(sorted(os.listdir(os.path.join(self.site, "pictures"))),
                         sorted(n + ".svg" for n in NAMES))

    def test_sized_in_pixels_as_their_controls_show_them(self):
        for name in NAMES:
            with self.subTest(name):
                size = re.search(r'<svg width="(\d+)" height="(\d+)"', self.svg(name))
                self.assertIsNotNone(size, "no size in pixels")
                self.assertEqual(tuple(map(int, size.groups())), self.desktop_png(name).size)

    # An <img> shows an SVG with nothing from outside it: no page fonts, no other files.
    def test_self_contained_vectors_with_their_own_letters(self):
        for name in NAMES:
            with self.subTest(name):
                svg = self.svg(name)
                self.assertNotIn("<image", svg)  # a raster would blur at a ratio of 2 or 3
                self.assertIsNone(re.search(r'(href|url)\((?!#|data:)|href="(?!#)', svg))
                families = set(re.findall(r'<text [^>]*font-family="([^"]*)"', svg))
                embedded = set(re.findall(r'@font-face\{font-family:"([^"]*)"[^}]*data:', svg))
                self.assertEqual(families - embedded, set(), "text in a face it does not hold")

    def test_the_manifests_icons_are_there_at_their_sizes(self):
        with open(os.path.join(self.site, "manifest.webmanifest"), encoding="utf-8") as f:
            icons = json.load(f)["icons"]
        self.assertEqual({icon["purpose"] for icon in icons}, {"any", "maskable"})
        for icon in icons:
            with self.subTest(icon["src"]):
                with Image.open(os.path.join(self.site, icon["src"])) as image:
                    self.assertEqual("%dx%d" % image.size, icon["sizes"])

    @unittest.skipUnless(CHROMIUM, "needs chromium")
    def test_chromium_shows_what_the_desktop_draws(self):
        sizes = {name: self.desktop_png(name).size for name in NAMES}
        places, height = layout(sizes)
        shot = self.screenshot(places, 1400, height)
        for name in NAMES:
            with self.subTest(name):
                x, y = places[name]
                w, h = sizes[name]
                shown = shot.crop((x, y, x + w, y + h))
                diff = ImageStat.Stat(ImageChops.difference(shown, self.desktop_png(name)))
                self.assertLess(max(diff.mean), MOST.get(name, MOST_ELSEWHERE))

    def screenshot(self, places, width, height):
        page = os.path.join(self.site, "sheet.html")
        images = "".join(f'<img src="pictures/{n}.svg" style="position:absolute;left:{x}px;'
                         f'top:{y}px">' for n, (x, y) in places.items())
        with open(page, "w", encoding="utf-8") as f:
            f.write(f"<!DOCTYPE html><body style='margin:0;background:#f0f'>{images}</body>")
        shot = os.path.join(self.dir, "sheet.png")
        subprocess.run([CHROMIUM, "--headless=new", "--no-sandbox", "--disable-gpu",
                        "--hide-scrollbars", "--force-device-scale-factor=1",
                        f"--user-data-dir={os.path.join(self.dir, 'profile')}",
                        f"--window-size={width},{height}", f"--screenshot={shot}",
                        "file://" + page], check=True, capture_output=True, timeout=120)
        return Image.open(shot).convert("RGB")


class WebTemplates(unittest.TestCase):
    """A template's markers filled from the design, and a bad one refused by name."""

    def export(self, text):
        folder = tempfile.mkdtemp(prefix="web-templates-")
        self.addCleanup(shutil.rmtree, folder)
        template = os.path.join(folder, "page.in")
        with open(template, "w", encoding="utf-8") as f:
            f.write(text)
        site = os.path.join(folder, "site")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        run = subprocess.run([EXPORT, site, template], env=env, timeout=120,
                             capture_output=True, text=True)
        written = os.path.join(site, "page.in")
        out = open(written, encoding="utf-8").read() if os.path.exists(written) else None
        return run, out

    def test_markers_filled_and_the_rest_kept(self):
        run, out = self.export("<{{pelmo.title}}|{{pelmo.title.json}}|{{pelmo.ground}}|"
                               "{{flashpic.title}}|{{flashpic.ground}}> {x}")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(out, '<PELMO|"PELMO"|#008000|Form1|#efefef> {x}')
        with open(os.path.join(os.path.dirname(MANIFEST), "manifest.webmanifest"),
                  encoding="utf-8") as f:
            manifest = f.read()
        for marker in ("{{pelmo.ground}}", "{{pelmo.title.json}}"):
            self.assertIn(marker, manifest, "the manifest's name and colour are the design's")

    def test_a_table_holds_every_control_in_stacking_order(self):
        run, out = self.export("{{flashpic.table}}")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(re.findall(r'id="(\w+)"', out), ["Image1", "Button1"])
        self.assertIn('data-src="pictures/drawing.svg"', out)
        self.assertIn(">Button1</button>", out)

    def test_unknown_or_open_markers_stop_the_build(self):
        for text, said in [("{{pelmo.colour}}", "{{pelmo.colour}}"),
                           ("a {{pelmo.title", "without its }}"),
                           ("{{}}", "{{}}")]:
            with self.subTest(text):
                run, out = self.export(text)
                self.assertEqual(run.returncode, 1)
                self.assertIn("page.in", run.stderr)
                self.assertIn(said, run.stderr)
                self.assertIsNone(out, "nothing half-filled is written")


if __name__ == "__main__":
    unittest.main()
