"""The site's own tools: serve-web (this machine only, the types a browser insists on, the page's
own security policy, compression as hosts do it) and the service worker's list of files, written
at build time."""
import gzip
import hashlib
import json
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.error
import urllib.request

SERVE_WEB = sys.argv.pop(1)
POLICY = os.path.join(os.path.dirname(SERVE_WEB), "../platform/web/page-policy.json")
WEBSITE = sys.argv.pop(1)  # cmake/scripts/website.cmake
TEMPLATE = sys.argv.pop(1)  # sw.js.in
CMAKE = sys.argv.pop(1)
WEB_FONTS = sys.argv.pop(1)  # tools/web-fonts
FONT_FOLDER = sys.argv.pop(1)

SITE_FILES = {
    "index.html": "<!DOCTYPE html><title>PELMO</title>",
    "pelmo.wasm": "\0asm",
    "pelmo.js": "",
    "manifest.webmanifest": "{}",
    "pictures/card1.svg": "<svg/>",
    "fonts/LiberationSans-Bold.woff2": "wOF2",
    "werte.txt": "7 8 9",
}


def make_site(folder):
    for name, text in SITE_FILES.items():
        path = os.path.join(folder, name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)


class ServeWeb(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="serve-web-")
        self.addCleanup(shutil.rmtree, self.site)

    def start(self):
        server = subprocess.Popen([SERVE_WEB, self.site, "--port", "0"], stdout=subprocess.PIPE,
                                  text=True)
        self.addCleanup(server.stdout.close)
        self.addCleanup(server.wait, 10)
        self.addCleanup(server.terminate)
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if select.select([server.stdout], [], [], 0.2)[0]:
                found = re.search(r"http://([\d.]+):(\d+)/", server.stdout.readline())
                self.assertIsNotNone(found, "serve-web printed no address")
                return found.group(1), int(found.group(2))
        self.fail("serve-web never printed its address")

    def test_serves_the_site_on_this_machine_with_the_browsers_types(self):
        make_site(self.site)
        host, port = self.start()
        self.assertEqual(host, "127.0.0.1")
        for name, kind in [("pelmo.wasm", "application/wasm"),
                           ("manifest.webmanifest", "application/manifest+json"),
                           ("pelmo.js", "text/javascript"),
                           ("pictures/card1.svg", "image/svg+xml"),
                           ("fonts/LiberationSans-Bold.woff2", "font/woff2"),
                           ("", "text/html")]:
            with self.subTest(name):
                with urllib.request.urlopen(f"http://{host}:{port}/{name}", timeout=10) as r:
                    self.assertEqual(r.headers.get_content_type(), kind)
        # A card file that is not there is missing for the page too.
        with self.assertRaises(urllib.error.HTTPError) as missing:
            urllib.request.urlopen(f"http://{host}:{port}/sorten.txt", timeout=10)
        self.assertEqual(missing.exception.code, 404)

    def test_sends_the_pages_policy_with_what_only_a_header_can_say(self):
        make_site(self.site)
        with open(POLICY, encoding="utf-8") as f:
            policy = json.load(f)
        host, port = self.start()
        for name in ["", "pelmo.js", "pictures/card1.svg"]:
            with self.subTest(name):
                with urllib.request.urlopen(f"http://{host}:{port}/{name}", timeout=10) as r:
                    self.assertEqual(r.headers["Content-Security-Policy"],
                                     f"{policy['page']}; {policy['headerOnly']}")

    def test_compresses_texts_and_the_program_for_a_browser_that_takes_it(self):
        make_site(self.site)
        code = bytes(range(256)) * 64
        with open(os.path.join(self.site, "pelmo.wasm"), "wb") as f:
            f.write(code)
        host, port = self.start()

        def get(name, encodings):
            request = urllib.request.Request(f"http://{host}:{port}/{name}",
                                             headers={"Accept-Encoding": encodings})
            with urllib.request.urlopen(request, timeout=10) as r:
                return r.headers, r.read()

        for name, encodings, packed in [("pelmo.wasm", "gzip, deflate, br", True),
                                        ("", "gzip", True),
                                        ("werte.txt", "br;q=1, *", True),
                                        ("pelmo.wasm", "br", False),
                                        ("pelmo.wasm", "gzip;q=0, *", False),
                                        ("fonts/LiberationSans-Bold.woff2", "gzip", False)]:
            with self.subTest(name=name, encodings=encodings):
                headers, body = get(name, encodings)
                self.assertEqual(headers["Content-Length"], str(len(body)))
                if packed:
                    self.assertEqual(headers["Content-Encoding"], "gzip")
                    body = gzip.decompress(body)
                else:
                    self.assertIsNone(headers["Content-Encoding"])
                with open(os.path.join(self.site, name or "index.html"), "rb") as f:
                    self.assertEqual(body, f.read())
        with self.assertRaises(urllib.error.HTTPError) as missing:
            get("sorten.txt", "gzip")
        self.assertEqual(missing.exception.code, 404)
        # A cache keeps each form apart; a changed file is compressed anew.
        self.assertEqual(get("pelmo.wasm", "")[0]["Vary"], "Accept-Encoding")
        with open(os.path.join(self.site, "pelmo.wasm"), "wb") as f:
            f.write(code[::-1])
        self.assertEqual(gzip.decompress(get("pelmo.wasm", "gzip")[1]), code[::-1])

    def test_a_folder_without_the_page_is_refused(self):
        done = subprocess.run([SERVE_WEB, self.site, "--port", "0"], capture_output=True,
                              text=True, timeout=20)
        self.assertNotEqual(done.returncode, 0)
        self.assertIn("cmake --build --preset web", done.stderr)


class Precache(unittest.TestCase):
    def setUp(self):
        self.site = tempfile.mkdtemp(prefix="precache-")
        self.addCleanup(shutil.rmtree, self.site)
        make_site(self.site)

    def write_worker(self):
        subprocess.run([CMAKE, f"-DSITE_DIR={self.site}", f"-DTEMPLATE={TEMPLATE}", "-P",
                        WEBSITE], check=True, timeout=60)
        with open(os.path.join(self.site, "sw.js"), encoding="utf-8") as f:
            worker = f.read()
        files = re.search(r"const Files = \{(.*?)\};", worker, re.S).group(1)
        version = re.search(r"const Version = '(\w+)';", worker).group(1)
        return dict(re.findall(r"'([^']*)': '([0-9a-f]{64})'", files)), version

    def test_lists_every_file_of_the_site_and_the_site_itself_with_its_hash(self):
        files, _ = self.write_worker()
        self.assertEqual(sorted(files), sorted(["./", *SITE_FILES]))
        for name, hash_ in files.items():
            with open(os.path.join(self.site, "index.html" if name == "./" else name), "rb") as f:
                self.assertEqual(hash_, hashlib.sha256(f.read()).hexdigest(), name)
        # Written again, it does not list itself.
        self.assertEqual(sorted(self.write_worker()[0]), sorted(files))

    def test_a_changed_file_makes_a_new_version_and_an_unchanged_site_keeps_it(self):
        _, first = self.write_worker()
        worker = os.path.join(self.site, "sw.js")
        written = os.stat(worker).st_mtime_ns
        time.sleep(0.05)
        self.assertEqual(self.write_worker()[1], first)
        self.assertEqual(os.stat(worker).st_mtime_ns, written, "an unchanged site rewrote sw.js")
        with open(os.path.join(self.site, "werte.txt"), "a", encoding="utf-8") as f:
            f.write(" 10")
        self.assertNotEqual(self.write_worker()[1], first)

    def test_a_changed_worker_makes_a_new_version(self):
        _, first = self.write_worker()
        global TEMPLATE
        original = TEMPLATE
        changed = os.path.join(tempfile.mkdtemp(prefix="template-"), "sw.js.in")
        self.addCleanup(shutil.rmtree, os.path.dirname(changed))
        shutil.copy(original, changed)
        with open(changed, "a", encoding="utf-8") as f:
            f.write("// a change to the worker alone\n")
        TEMPLATE = changed
        try:
            self.assertNotEqual(self.write_worker()[1], first)
        finally:
            TEMPLATE = original


class SiteFromParts(unittest.TestCase):
    """The site is laid out from the build's parts: an export folder and single files."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="site-parts-")
        self.addCleanup(shutil.rmtree, self.root)
        self.export = os.path.join(self.root, "export")
        self.site = os.path.join(self.root, "site")
        make_site(self.export)
        os.remove(os.path.join(self.export, "werte.txt"))
        self.card_file = os.path.join(self.root, "data", "werte.txt")
        os.makedirs(os.path.dirname(self.card_file))
        with open(self.card_file, "w", encoding="utf-8") as f:
            f.write("7 8 9")
        self.parts = os.path.join(self.root, "parts.cmake")
        with open(self.parts, "w", encoding="utf-8") as f:
            f.write(f"set(SITE_PART_FOLDERS [[{self.export}]])\n"
                    f"set(SITE_PART_FILES [[{self.card_file}]])\n")

    def lay_out(self):
        subprocess.run([CMAKE, f"-DSITE_DIR={self.site}", f"-DTEMPLATE={TEMPLATE}",
                        f"-DPARTS={self.parts}", "-P", WEBSITE], check=True, timeout=60)
        with open(os.path.join(self.site, "sw.js"), encoding="utf-8") as f:
            files = re.search(r"const Files = \{(.*?)\};", f.read(), re.S).group(1)
        return sorted(re.findall(r"'([^']*)': '[0-9a-f]{64}'", files))

    def site_files(self):
        return sorted(os.path.relpath(os.path.join(folder, name), self.site)
                      for folder, _, names in os.walk(self.site) for name in names)

    def test_holds_and_lists_exactly_the_builds_files(self):
        self.assertEqual(self.lay_out(), sorted(["./", *SITE_FILES]))
        # Left from earlier builds: a file no part holds, one a part no longer writes, a folder.
        for stale in ["old.js", "pictures/card2.svg", "gone/away.png"]:
            os.makedirs(os.path.dirname(os.path.join(self.site, stale)), exist_ok=True)
            with open(os.path.join(self.site, stale), "w", encoding="utf-8") as f:
                f.write("an earlier build's")
        os.remove(os.path.join(self.export, "manifest.webmanifest"))
        expected = sorted(name for name in SITE_FILES if name != "manifest.webmanifest")
        self.assertEqual(self.lay_out(), sorted(["./", *expected]))
        self.assertEqual(self.site_files(), sorted([*expected, "sw.js"]))
        self.assertFalse(os.path.exists(os.path.join(self.site, "gone")))

    def test_copies_what_changed_and_keeps_the_time_of_what_did_not(self):
        self.lay_out()
        kept = os.path.join(self.site, "pictures", "card1.svg")
        old = time.time() - 3600
        os.utime(kept, (old, old))
        with open(self.card_file, "w", encoding="utf-8") as f:
            f.write("7 8 9 10")
        self.lay_out()
        with open(os.path.join(self.site, "werte.txt"), encoding="utf-8") as f:
            self.assertEqual(f.read(), "7 8 9 10")
        self.assertEqual(os.stat(kept).st_mtime, old)


class WebFonts(unittest.TestCase):
    def test_the_same_faces_make_the_same_bytes_at_any_time(self):
        sites = [tempfile.mkdtemp(prefix="fonts-") for _ in range(2)]
        for site in sites:
            self.addCleanup(shutil.rmtree, site)
            subprocess.run([WEB_FONTS, FONT_FOLDER, site], check=True, timeout=120)
            time.sleep(1.1)  # a font's time stamps count whole seconds
        for name in sorted(os.listdir(os.path.join(sites[0], "fonts"))):
            with open(os.path.join(sites[0], "fonts", name), "rb") as a, \
                    open(os.path.join(sites[1], "fonts", name), "rb") as b:
                self.assertEqual(a.read(), b.read(), name)


if __name__ == "__main__":
    unittest.main()
