#!/usr/bin/env python3
"""How long ordinary clients wait for the gateway while a hostile client hammers it.

Starts the tarnwick-gateway program on 127.0.0.1 with a fresh database, then runs
two phases of the same length:

  baseline  50 clients, each on its own keep-alive connection, sending one-number
            sends and credit updates one after the other;
  hostile   the same 50 clients, plus hostile ones: ten clients sending wrong
            passwords (each a full password hashing), and one sending a to= of a
            million commas.

It reports the median and 95th percentile wait of the ordinary clients' requests
in each phase and their ratio (hostile / baseline), and checks that every send of
the ordinary clients was answered and counted exactly.

    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-release --target tarnwick-gateway
    python3 bench/gateway/bench_gateway.py build-release/bin/tarnwick-gateway
"""

import argparse
import http.client
import os
import re
import statistics
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse

EMAIL = "bench@example.com"
PASSWORD = "bench password"
CREDITS = 1_000_000


def build_type(binary):
    """The CMAKE_BUILD_TYPE of the build folder the binary lies in, if it can be found."""
    folder = os.path.dirname(os.path.abspath(binary))
    for _ in range(3):
        cache = os.path.join(folder, "CMakeCache.txt")
        if os.path.exists(cache):
            with open(cache, encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith("CMAKE_BUILD_TYPE:"):
                        return line.split("=", 1)[1].strip() or "(none)"
        folder = os.path.dirname(folder)
    return "unknown"


def send_path(email, password, to, text):
    q = urllib.parse.quote
    return (f"/meridel/php/sendsmsenu.php?&pgm=Tarnwick_v1&email={q(email, safe='')}"
            f"&pwd={q(password, safe='')}&to={q(to, safe='')}&unicode=0&text={q(text, safe='')}")


def credit_path(email):
    q = urllib.parse.quote
    return f"/meridel/php/creditupdate.php?email={q(email, safe='')}&send=0&now=12%3A00%3A00"


class Client(threading.Thread):
    """An ordinary client: a send, then a credit update, and again, until stopped."""

    def __init__(self, port, number, stop):
        super().__init__(daemon=True)
        self.port = port
        self.number = number
        self.stop = stop
        self.waits = []
        self.sent = 0
        self.errors = 0

    def run(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
        to = "2547%08d" % self.number
        i = 0
        while not self.stop.is_set():
            path = send_path(EMAIL, PASSWORD, to, "hello") if i % 2 == 0 else credit_path(EMAIL)
            started = time.perf_counter()
            try:
                connection.request("GET", path)
                body = connection.getresponse().read()
            except (OSError, http.client.HTTPException):
                self.errors += 1
                connection.close()
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=60)
                continue
            self.waits.append(time.perf_counter() - started)
            if i % 2 == 0:
                if body.startswith(b"Sent 1 SMS"):
                    self.sent += 1
                else:
                    self.errors += 1
            i += 1
        connection.close()


class Hostile(threading.Thread):
    """Sends costly requests over and over; path(n) gives the n-th."""

    def __init__(self, port, path, stop):
        super().__init__(daemon=True)
        self.port = port
        self.path = path
        self.stop = stop
        self.requests = 0

    def run(self):
        connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)
        while not self.stop.is_set():
            try:
                connection.request("GET", self.path(self.requests))
                connection.getresponse().read()
                self.requests += 1
            except (OSError, http.client.HTTPException):
                connection.close()
                connection = http.client.HTTPConnection("127.0.0.1", self.port, timeout=120)


def run_phase(port, seconds, clients, hostile, kinds=("passwords", "commas")):
    stop = threading.Event()
    ordinary = [Client(port, i, stop) for i in range(clients)]
    others = []
    if hostile:
        # A new wrong password every time: each one costs a full hashing.
        for i in range(10 if "passwords" in kinds else 0):
            others.append(Hostile(port, lambda n, i=i: send_path(EMAIL, f"wrong {i} {n}", "254700000000", "x"),
                                  stop))
        commas = send_path(EMAIL, PASSWORD, "," * 1_000_000, "x")
        if "commas" in kinds:
            others.append(Hostile(port, lambda n: commas, stop))
    for t in others + ordinary:
        t.start()
    time.sleep(seconds)
    stop.set()
    for t in ordinary + others:
        t.join(timeout=180)
    waits = sorted(w for c in ordinary for w in c.waits)
    return {
        "requests": len(waits),
        "median": statistics.median(waits) if waits else float("nan"),
        "p95": waits[int(0.95 * (len(waits) - 1))] if waits else float("nan"),
        "sent": sum(c.sent for c in ordinary),
        "errors": sum(c.errors for c in ordinary),
        "hostile": sum(h.requests for h in others),
    }


def credits(port):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    connection.request("GET", credit_path(EMAIL))
    value = int(connection.getresponse().read().strip())
    connection.close()
    return value


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("gateway", help="path of the tarnwick-gateway program")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of each phase (default 10)")
    parser.add_argument("--clients", type=int, default=50, help="ordinary clients (default 50)")
    parser.add_argument("--hostile", default="passwords,commas",
                        help="hostile kinds, comma-separated: passwords, commas (default both)")
    args = parser.parse_args()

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
            # One line per request on its standard output: keep reading it.
            threading.Thread(target=lambda: [None for _ in gateway.stdout], daemon=True).start()

            print(f"tarnwick-gateway: {args.gateway} (build type: {build_type(args.gateway)}), "
                  f"{os.cpu_count()} cores, {args.clients} clients, {args.seconds:g} s per phase")
            before = credits(port)
            results = {}
            for name, hostile in (("baseline", False), ("hostile", True)):
                results[name] = r = run_phase(port, args.seconds, args.clients, hostile,
                                              tuple(args.hostile.split(",")))
                print(f"{name:9} {r['requests']:7} requests  median {1000 * r['median']:7.2f} ms  "
                      f"p95 {1000 * r['p95']:8.2f} ms  errors {r['errors']}  hostile requests {r['hostile']}")
            spent = before - credits(port)
            sent = sum(r["sent"] for r in results.values())
            print(f"ratio hostile/baseline: median {results['hostile']['median'] / results['baseline']['median']:.2f}"
                  f"  p95 {results['hostile']['p95'] / results['baseline']['p95']:.2f}")
            print(f"credits taken {spent}, sends answered {sent}: {'exact' if spent == sent else 'MISMATCH'}")
            if spent != sent:
                sys.exit(1)
        finally:
            gateway.terminate()
            gateway.wait(timeout=30)


if __name__ == "__main__":
    main()
