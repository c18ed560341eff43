"""linefinder.dask on a real cluster: a scheduler and two workers, each a
process of its own, on 127.0.0.1. The batch's JSON Lines are the command
line's for the same files; a bad page keeps its place as an error line; a
worker killed while it holds a task loses nothing."""

import io
import json
import os
import re
import shutil
import signal
import subprocess
import sys
import threading
import time

import pytest
from PIL import Image

import linefinder
import linefinder.dask
from conftest import bars_page, noisy_page

distributed = pytest.importorskip("distributed")

DEADLINE = 60  # seconds the whole test may take
TIMESTAMP = re.compile(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d")


def dask_command():
    """Debian's `dask` command beside this Python (dask scheduler, dask worker)."""
    beside = os.path.join(os.path.dirname(sys.executable), "dask")
    return [beside] if os.path.exists(beside) else [shutil.which("dask")]


def wait_for(condition, until, what):
    """The condition's first true value, polled until `until`."""
    while not (value := condition()):
        if time.monotonic() > until:
            raise TimeoutError("waited too long for " + what)
        time.sleep(0.05)
    return value


@pytest.fixture
def cluster(tmp_path):
    """A scheduler and two single-thread workers without nannies (a killed
    worker stays dead), stopped at the end whatever happened."""
    scheduler_file = str(tmp_path / "scheduler.json")
    environment = dict(os.environ, DASK_DISTRIBUTED__WORKER__DAEMON="False")
    common = ["--no-dashboard"]
    processes = [subprocess.Popen(dask_command() + ["scheduler", "--host", "127.0.0.1", "--port", "0",
                                                    "--scheduler-file", scheduler_file] + common,
                                  env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    try:
        until = time.monotonic() + 20
        wait_for(lambda: os.path.exists(scheduler_file), until, "the scheduler")
        for number in range(2):
            processes.append(subprocess.Popen(
                dask_command() + ["worker", "--scheduler-file", scheduler_file, "--host", "127.0.0.1",
                                  "--nthreads", "1", "--no-nanny", "--name", f"worker-{number}",
                                  "--local-directory", str(tmp_path / f"worker-{number}")] + common,
                env=environment, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        client = distributed.Client(scheduler_file=scheduler_file, timeout=20)
        try:
            client.wait_for_workers(2, timeout=20)
            yield client, {f"worker-{number}": worker for number, worker in enumerate(processes[1:])}
        finally:
            client.close()
    finally:
        for process in reversed(processes):
            process.kill()
            process.wait()


def png_bytes(array):
    buffer = io.BytesIO()
    Image.fromarray(array).save(buffer, "PNG")
    return buffer.getvalue()


def test_a_cluster_writes_the_command_lines_json_and_survives_a_dead_worker(cluster, tmp_path, cli):
    client, workers = cluster
    until = time.monotonic() + DEADLINE
    pages = tmp_path / "pages"
    pages.mkdir()
    files = []
    for index in range(240):
        # Tiny pages, exact and scan alike, under --whole-page.
        page = bars_page(48, 32, bars=((4 + index % 7, 8 + index % 7), (20, 24)), left=3, right=40 - index % 5) \
            if index % 2 else noisy_page(index, 64, 48)
        path = pages / f"p{index:03}.png"
        path.write_bytes(png_bytes(page))
        files.append(str(path))
    (pages / "bad.png").write_bytes(b"\x89PNG\r\n\x1a\nbroken")
    files[17:17] = [str(pages / "bad.png"), str(pages / "missing.png")]
    book = [Image.fromarray(bars_page(48, 32, bars=((5, 9),), left=2, right=30)), Image.fromarray(noisy_page(7, 64, 48))]
    book[0].save(pages / "book.tif", save_all=True, append_images=book[1:])
    files.insert(60, str(pages / "book.tif"))
    # A page that comes through a FIFO holds its task on a worker until this
    # test writes it: the batch cannot end before that worker is killed.
    held = pages / "held.png"
    os.mkfifo(held)
    files.insert(120, str(held))
    held_page = png_bytes(bars_page(48, 32, bars=((10, 14),), left=5, right=25))

    outcome = {}
    run = threading.Thread(target=lambda: outcome.update(failed=linefinder.dask.run(
        client, files, str(tmp_path / "lines.jsonl"), page_xml=str(tmp_path / "lay"), whole_page=True, window=16)))
    run.start()

    # The held task alone on the cluster (it stays on its worker, waiting
    # for the FIFO, while the tasks after it come and go): its worker is
    # killed, and Dask runs the task again on the other one.
    def held_alone():
        processing = [(address, key) for address, keys in client.processing().items() for key in keys]
        return processing if len(processing) == 1 and processing[0][1].endswith(f"-{files.index(str(held))}") else None
    [(address, _)] = wait_for(held_alone, until, "the held task alone")
    victim = workers[client.scheduler_info()["workers"][address]["name"]]
    victim.send_signal(signal.SIGKILL)
    victim.wait()
    wait_for(lambda: len(client.scheduler_info()["workers"]) == 1, until, "the scheduler to lose the worker")
    with open(held, "wb") as writer:  # opens once the task runs again elsewhere
        writer.write(held_page)
    run.join(max(0.0, until - time.monotonic()))
    assert not run.is_alive(), "the batch did not end in time"
    assert outcome["failed"] == 2

    # One local run of the command line over the same files.
    os.unlink(held)
    held.write_bytes(held_page)
    expected = cli("--whole-page", "--page-xml", str(tmp_path / "cli-lay"), *files)
    written = [json.loads(line) for line in (tmp_path / "lines.jsonl").read_text().splitlines()]
    assert written == expected
    assert [entry["file"] for entry in written if "error" in entry] == files[17:19]
    assert len(written) == len(files) + 1  # the book has two pages
    for entry in expected:
        if "error" in entry:
            continue
        suffix = f"-{entry['page']}.xml" if "page" in entry else ".xml"
        relative = os.path.splitext(entry["file"].lstrip("/"))[0] + suffix
        ours, theirs = [re.sub(TIMESTAMP, "", (tmp_path / folder / relative).read_text()) for folder in ("lay", "cli-lay")]
        assert ours == theirs, relative


def test_layout_files_are_named_as_the_command_line_names_them(tmp_path, write_png):
    work = tmp_path / "work" / "here"
    (work / "sub").mkdir(parents=True)
    page = bars_page(48, 32, bars=((4, 8),), left=2, right=30)
    for name in ["../up.png", "sub/./a.b.png", "noext", ".hidden", str(tmp_path / "abs.png")]:
        Image.fromarray(page).save(work / name, "PNG")
        subprocess.run([os.environ["LINEFINDER_CLI"], "--whole-page", "--page-xml", "lay", name], cwd=work,
                       capture_output=True, timeout=30, check=True)
        assert (work / linefinder.dask.output_path(name, "lay", ".xml")).is_file(), name
