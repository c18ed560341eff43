"""Shared fixtures: tiny pages made in the test, and the command line."""

import json
import os
import subprocess

import numpy
import pytest
from PIL import Image


def bars_page(width=640, height=480, bars=((10, 20), (40, 52), (80, 90)), left=15, right=170,
              paper=255, ink=0):
    """A grey page with one horizontal bar per (top, bottom) row pair."""
    page = numpy.full((height, width), paper, numpy.uint8)
    for top, bottom in bars:
        page[top:bottom + 1, left:right + 1] = ink
    return page


def noisy_page(seed, width=160, height=120):
    """A grey scan-like page: mottled paper, dark bars, noise (the scan analysis)."""
    rng = numpy.random.default_rng(seed)
    page = rng.normal(190, 12, (height, width))
    for top in range(15, height - 20, 25):
        page[top:top + 9, 12:width - 12 - (seed % 3) * 10] = rng.normal(50, 10, (9, width - 24 - (seed % 3) * 10))
    return numpy.clip(page, 0, 255).astype(numpy.uint8)


@pytest.fixture
def cli_text():
    """Runs linefinder-cli and returns its standard output."""
    program = os.environ["LINEFINDER_CLI"]

    def run(*arguments):
        return subprocess.run([program, *arguments], capture_output=True, text=True, timeout=60).stdout
    return run


@pytest.fixture
def cli(cli_text):
    """Runs linefinder-cli and returns its JSON lines, parsed."""
    return lambda *arguments: [json.loads(line) for line in cli_text(*arguments).splitlines()]


@pytest.fixture
def write_png(tmp_path):
    """Writes an array as a PNG in the test's folder and returns its path."""
    def write(name, array):
        path = tmp_path / name
        Image.fromarray(array).save(path)
        return str(path)
    return write
