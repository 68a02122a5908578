#!/usr/bin/env python3
"""How long a normal client takes to log in and send 1000 numbers while a flood of
slow and silent connections holds the gateway.

Starts the tarnwick-gateway program on 127.0.0.1 with a fresh database, then times
one normal client, on one keep-alive connection as the desktop client keeps it:
its login, and the send of 1000 numbers in 20 batches of 50. It does so --rounds
times alone (the quiet baseline), then --rounds times while another process
floods the gateway from the same address:

  slow     1000 connections that send part of a head and stall;
  silent   5000 connections that send nothing;

each connection the gateway closes is opened again at once, as an attacker does.
It prints the medians side by side with their ratio to the quiet ones, the
gateway's peak descriptors and memory in each phase, and checks that every batch
was answered and the credits taken are exact.

    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-release --target tarnwick-gateway
    python3 bench/gateway/bench_flood.py build-release/bin/tarnwick-gateway
"""

import argparse
import http.client
import multiprocessing
import os
import re
import resource
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

from bench_gateway import build_type, credit_path, send_path

EMAIL = "flood@example.com"
PASSWORD = "flood password"
CREDITS = 1_000_000
NUMBERS = 1000
BATCH = 50
STALLED_HEAD = b"GET /meridel/php/sms_logon.php?email=x HTTP/1.1\r\nHost: 127.0.0.1\r\nX-a: "


def login_path(email, password):
    q = urllib.parse.quote
    return (f"/meridel/php/sms_logon.php?email={q(email, safe='')}&pwd={q(password, safe='')}"
            f"&now={q('12/16/2024 2:05:09 PM', safe='')}")


def get(connection, path):
    connection.request("GET", path)
    response = connection.getresponse()
    return response.status, response.read()


def one_round(port, first):
    """A normal client's login and 1000-number send; returns both times in seconds."""
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=120)
    started = time.perf_counter()
    status, body = get(connection, login_path(EMAIL, PASSWORD))
    login = time.perf_counter() - started
    if status != 200 or not body.startswith(b"OK*"):
        sys.exit(f"login refused: {status} {body[:80]!r}")
    started = time.perf_counter()
    for batch in range(NUMBERS // BATCH):
        to = ",".join("2547%08d" % (first + batch * BATCH + i) for i in range(BATCH))
        status, body = get(connection, send_path(EMAIL, PASSWORD, to, "hello"))
        if status != 200 or not body.startswith(b"Sent %d SMS" % BATCH):
            sys.exit(f"batch {batch} not sent: {status} {body[:80]!r}")
    send = time.perf_counter() - started
    connection.close()
    return login, send


def flood(port, slow, silent, ready, stop):
    """Holds `slow` stalled heads and `silent` silent connections open; whatever the
    gateway closes is opened again. Runs in a process of its own, so the client is
    not slowed by this process's interpreter lock."""
    resource.setrlimit(resource.RLIMIT_NOFILE, (resource.getrlimit(resource.RLIMIT_NOFILE)[1],) * 2)

    def open_one(head):
        s = socket.socket()
        s.setblocking(False)
        try:
            s.connect(("127.0.0.1", port))
        except BlockingIOError:
            pass
        return [s, head, head]

    conns = [open_one(STALLED_HEAD) for _ in range(slow)] + [open_one(b"") for _ in range(silent)]
    ready.set()
    while not stop.is_set():
        for c in conns:
            s, pending, head = c
            try:
                try:
                    if not s.recv(65536):
                        raise ConnectionError
                except BlockingIOError:
                    pass
                if pending:
                    c[1] = pending[s.send(pending):]
            except BlockingIOError:
                pass
            except OSError:
                s.close()
                c[:] = open_one(head)
        stop.wait(0.05)
    for s, _, _ in conns:
        s.close()


def sampler(pid, stop, peak):
    """Samples the gateway's open descriptors and resident memory until stopped."""
    while not stop.is_set():
        try:
            peak["fds"] = max(peak["fds"], len(os.listdir(f"/proc/{pid}/fd")))
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        peak["kb"] = max(peak["kb"], int(line.split()[1]))
        except OSError:
            return
        stop.wait(0.01)


def credits(port):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    status, body = get(connection, credit_path(EMAIL))
    connection.close()
    return int(body.strip())


def run_phase(port, pid, rounds, first, flooding, slow, silent):
    stop = threading.Event()
    peak = {"fds": 0, "kb": 0}
    watcher = threading.Thread(target=sampler, args=(pid, stop, peak), daemon=True)
    watcher.start()
    flooder = None
    if flooding:
        ready, flood_stop = multiprocessing.Event(), multiprocessing.Event()
        flooder = multiprocessing.Process(target=flood, args=(port, slow, silent, ready, flood_stop), daemon=True)
        flooder.start()
        ready.wait()
        time.sleep(1.0)  # the flood has filled the gateway's places before the client comes
    logins, sends = [], []
    for r in range(rounds):
        login, send = one_round(port, first + r * NUMBERS)
        logins.append(login)
        sends.append(send)
    if flooder:
        flood_stop.set()
        flooder.join(timeout=60)
    stop.set()
    watcher.join(timeout=10)
    return {"login": statistics.median(logins), "send": statistics.median(sends), "fds": peak["fds"],
            "mb": peak["kb"] / 1024, "worst_login": max(logins), "worst_send": max(sends)}


def main():
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("gateway", help="path of the tarnwick-gateway program")
    parser.add_argument("--rounds", type=int, default=5, help="rounds of login and send per phase (default 5)")
    parser.add_argument("--slow", type=int, default=1000, help="stalled heads in the flood (default 1000)")
    parser.add_argument("--silent", type=int, default=5000, help="silent connections in the flood (default 5000)")
    args = parser.parse_args()
    if args.slow + args.silent + 256 > hard:
        sys.exit(f"the descriptor limit ({hard}) is too low for the flood; give smaller --slow/--silent")

    with tempfile.TemporaryDirectory() as folder:
        db = os.path.join(folder, "gateway.sqlite")
        subprocess.run([args.gateway, "--db", db, "--add-account", EMAIL, PASSWORD, str(CREDITS), "Kenya"],
                       check=True, stdout=subprocess.DEVNULL)
        gateway = subprocess.Popen([args.gateway, "--db", db, "--port", "0"], stdout=subprocess.PIPE,
                                   text=True)
        try:
            port = None
            for line in gateway.stdout:
                match = re.search(r"listening on http://[^:]+:(\d+)", line)
                if match:
                    port = int(match.group(1))
                    break
            if port is None:
                sys.exit("the gateway did not start")
            threading.Thread(target=lambda: [None for _ in gateway.stdout], daemon=True).start()

            print(f"tarnwick-gateway: {args.gateway} (build type: {build_type(args.gateway)}), "
                  f"{os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}; {args.rounds} rounds a phase; "
                  f"flood: {args.slow} stalled heads, {args.silent} silent connections", flush=True)
            before = credits(port)
            quiet = run_phase(port, gateway.pid, args.rounds, 0, False, 0, 0)
            flooded = run_phase(port, gateway.pid, args.rounds, args.rounds * NUMBERS, True, args.slow,
                                args.silent)
            spent = before - credits(port)
            expected = 2 * args.rounds * NUMBERS

            print(f"{'median':24} {'quiet':>10} {'flood':>10} {'ratio':>7}")
            for key, name in (("login", "login"), ("send", f"send of {NUMBERS} numbers")):
                print(f"{name:24} {1000 * quiet[key]:8.2f} ms {1000 * flooded[key]:8.2f} ms "
                      f"{flooded[key] / quiet[key]:6.2f}x")
            print(f"{'slowest login / send':24} {1000 * quiet['worst_login']:8.2f} ms "
                  f"{1000 * flooded['worst_login']:8.2f} ms  /  {1000 * quiet['worst_send']:.2f} ms "
                  f"{1000 * flooded['worst_send']:.2f} ms")
            print(f"{'gateway peak descriptors':24} {quiet['fds']:>10} {flooded['fds']:>10}")
            print(f"{'gateway peak memory':24} {quiet['mb']:7.0f} MB {flooded['mb']:7.0f} MB")
            print(f"credits taken {spent}, numbers sent {expected}: {'exact' if spent == expected else 'MISMATCH'}")
            if spent != expected:
                sys.exit(1)
        finally:
            gateway.terminate()
            gateway.wait(timeout=30)


if __name__ == "__main__":
    main()
