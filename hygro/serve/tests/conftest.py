"""What the tests of hygro serve share: the built hygro, a server of it on a free port, and
headless Chromium driven by Selenium."""
import json
import os
import shutil
import signal
import subprocess
import tempfile
import urllib.error
import urllib.request

import pytest

PATIENCE = 60  # seconds a test waits for what it means, on a loaded machine


def hygro_path():
    return os.path.join(os.environ.get("HYG_BIN", "build/bin"), "hygro")


def run_hygro(*arguments, stdin=None):
    """hygro's exit status, standard output and standard error."""
    done = subprocess.run([hygro_path(), *arguments], input=stdin, capture_output=True, text=True, timeout=PATIENCE)
    return done.returncode, done.stdout, done.stderr


class Server:
    """hygro serve with its arguments, its URL read from the line it prints."""

    def __init__(self, *arguments):
        self.process = subprocess.Popen([hygro_path(), "serve", "--port", "0", *arguments],
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.url = self.process.stdout.readline().strip()
        assert self.url.startswith("http://"), self.process.stderr.read()

    def get(self, path, headers=None, data=None):
        """The status, headers and body of a request; a refusal is an answer too."""
        request = urllib.request.Request(self.url + path.lstrip("/"), data=data, headers=headers or {})
        try:
            with urllib.request.urlopen(request, timeout=PATIENCE) as response:
                return response.status, response.headers, response.read().decode()
        except urllib.error.HTTPError as error:
            return error.code, error.headers, error.read().decode()

    def json(self, path):
        status, _, body = self.get(path)
        return status, json.loads(body)

    def stop(self, signal_number=signal.SIGTERM):
        """Sends the signal; the exit status and what it wrote on standard error."""
        self.process.send_signal(signal_number)
        status = self.process.wait(timeout=PATIENCE)
        error = self.process.stderr.read()
        self.process.stdout.close()
        self.process.stderr.close()
        return status, error


@pytest.fixture(scope="module")
def server():
    served = Server()
    yield served
    status, error = served.stop()
    assert status == 0, error


def chromium_path():
    path = os.environ.get("HYG_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not path:
        pytest.fail("no Chromium: install chromium or name it in HYG_CHROMIUM")
    return path


@pytest.fixture(scope="module")
def browser():
    from selenium import webdriver
    from selenium.webdriver.chrome.service import Service

    profile = tempfile.mkdtemp(prefix="hygro-serve-chromium-")
    downloads = tempfile.mkdtemp(prefix="hygro-serve-downloads-")
    options = webdriver.ChromeOptions()
    options.binary_location = chromium_path()
    for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", f"--user-data-dir={profile}",
                 "--window-size=1280,1000"):
        options.add_argument(flag)
    if os.geteuid() == 0:
        options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    driver_path = os.environ.get("HYG_CHROMEDRIVER") or shutil.which("chromedriver")
    driver = webdriver.Chrome(service=Service(executable_path=driver_path), options=options)
    driver.execute_cdp_cmd("Browser.setDownloadBehavior", {"behavior": "allow", "downloadPath": downloads})
    driver.downloads = downloads
    yield driver
    driver.quit()
    shutil.rmtree(profile, ignore_errors=True)
    shutil.rmtree(downloads, ignore_errors=True)
