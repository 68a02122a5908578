#!/usr/bin/env python3
"""How long ordinary clients wait for the gateway while a hostile client hammers it.

Starts the tarnwick-gateway program on 127.0.0.1 with a fresh database, then runs
two phases of the same length:

  baseline  50 clients, each on its own keep-alive connection, sending one-number
            sends and credit updates one after the other;
  hostile   the same 50 clients, plus hostile ones of one kind at a time (--hostile):
            passwords  ten clients sending wrong passwords (each a full hashing);
            commas     one client sending a to= of a million commas;
            slowloris  1000 connections whose heads come a line every second;
            connflood  2000 idle connections held open (beyond the connection cap);
            bighead    20 connections each sending an endless 16 MiB head;
            nonreader  5 connections that send thousands of requests and never
                       read a reply.

It reports, for the quiet baseline and for each hostile kind, the median and 95th
percentile wait of the ordinary clients' requests and their ratio to the baseline,
and the gateway's peak resident memory; and checks that every send of the ordinary
clients was answered and counted exactly.

    cmake -S . -B build-release -G Ninja -DCMAKE_BUILD_TYPE=Release
    cmake --build build-release --target tarnwick-gateway
    python3 bench/gateway/bench_gateway.py build-release/bin/tarnwick-gateway
"""

import argparse
import http.client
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


class RawHostile(threading.Thread):
    """Holds many raw connections and feeds each what feed(n) gives, every `every`
    seconds; a connection the gateway closes is opened again."""

    def __init__(self, port, count, first, feed, every, stop, read=True, small_buffer=False):
        super().__init__(daemon=True)
        self.port, self.count, self.first, self.feed, self.every = port, count, first, feed, every
        self.stop, self.read, self.small_buffer = stop, read, small_buffer
        self.requests = 0

    def open(self):
        s = socket.socket()
        if self.small_buffer:
            s.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        s.setblocking(False)
        try:
            s.connect(("127.0.0.1", self.port))
        except BlockingIOError:
            pass
        return [s, self.first, 0]

    def run(self):
        conns = [self.open() for _ in range(self.count)]
        while not self.stop.is_set():
            for c in conns:
                s, pending, n = c
                try:
                    if self.read:
                        try:
                            if not s.recv(65536):
                                raise ConnectionError
                        except BlockingIOError:
                            pass
                    if not pending:
                        pending = self.feed(n)
                        n += 1
                    if pending:
                        sent = s.send(pending)
                        pending = pending[sent:]
                        self.requests += 1
                    c[1], c[2] = pending, n
                except (BlockingIOError, InterruptedError):
                    c[1], c[2] = pending, n
                except OSError:
                    s.close()
                    c[:] = self.open()
            self.stop.wait(self.every)
        for s, _, _ in conns:
            s.close()


def hostile_clients(port, kind, stop):
    if kind == "passwords":
        # A new wrong password every time: each one costs a full hashing.
        return [Hostile(port, lambda n, i=i: send_path(EMAIL, f"wrong {i} {n}", "254700000000", "x"), stop)
                for i in range(10)]
    if kind == "commas":
        commas = send_path(EMAIL, PASSWORD, "," * 1_000_000, "x")
        return [Hostile(port, lambda n: commas, stop)]
    if kind == "slowloris":
        return [RawHostile(port, 1000, b"GET / HTTP/1.1\r\nHost: x\r\n", lambda n: b"X-a: b\r\n", 1.0, stop)]
    if kind == "connflood":
        return [RawHostile(port, 2000, b"", lambda n: b"", 0.5, stop)]
    if kind == "bighead":
        chunk = b"X-" + b"a" * 65534 + b"\r\n"
        return [RawHostile(port, 20, b"GET / HTTP/1.1\r\n", lambda n: chunk if n < 256 else b"", 0.001, stop)]
    if kind == "nonreader":
        pipeline = ("".join(f"GET {credit_path(EMAIL)} HTTP/1.1\r\nHost: x\r\n\r\n" for _ in range(1000))).encode()
        return [RawHostile(port, 5, b"", lambda n: pipeline, 0.01, stop, read=False, small_buffer=True)]
    sys.exit(f"unknown hostile kind: {kind}")


def peak_memory(pid, stop, peak):
    """Samples the gateway's resident memory until stopped; peak[0] is the highest, in kB."""
    while not stop.is_set():
        try:
            with open(f"/proc/{pid}/status") as f:
                for line in f:
                    if line.startswith("VmRSS:"):
                        peak[0] = max(peak[0], int(line.split()[1]))
        except OSError:
            return
        stop.wait(0.05)


def run_phase(port, seconds, clients, kind, pid):
    stop = threading.Event()
    ordinary = [Client(port, i, stop) for i in range(clients)]
    for t in ordinary:
        t.start()
    time.sleep(0.2)  # the ordinary clients hold their connections before the hostile ones come
    others = hostile_clients(port, kind, stop) if kind else []
    peak = [0]
    sampler = threading.Thread(target=peak_memory, args=(pid, stop, peak), daemon=True)
    sampler.start()
    for t in others:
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
        "peak_mb": peak[0] / 1024,
    }


def credits(port):
    connection = http.client.HTTPConnection("127.0.0.1", port, timeout=60)
    connection.request("GET", credit_path(EMAIL))
    value = int(connection.getresponse().read().strip())
    connection.close()
    return value


def main():
    # The hostile clients hold a few thousand connections.
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("gateway", help="path of the tarnwick-gateway program")
    parser.add_argument("--seconds", type=float, default=10.0, help="length of each phase (default 10)")
    parser.add_argument("--clients", type=int, default=50, help="ordinary clients (default 50)")
    parser.add_argument("--hostile", default="passwords,commas,slowloris,connflood,bighead,nonreader",
                        help="hostile kinds, comma-separated, one phase each: passwords, commas, slowloris, "
                             "connflood, bighead, nonreader (default all)")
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
            for kind in [None] + args.hostile.split(","):
                name = kind or "quiet"
                results[name] = r = run_phase(port, args.seconds, args.clients, kind, gateway.pid)
                ratio = r["median"] / results["quiet"]["median"]
                print(f"{name:10} {r['requests']:7} requests  median {1000 * r['median']:7.2f} ms "
                      f"(x{ratio:.2f})  p95 {1000 * r['p95']:8.2f} ms  errors {r['errors']}  "
                      f"hostile {r['hostile']}  peak memory {r['peak_mb']:.0f} MB", flush=True)
            spent = before - credits(port)
            sent = sum(r["sent"] for r in results.values())
            worst = max(r["median"] / results["quiet"]["median"] for r in results.values())
            most = max(r["peak_mb"] for r in results.values())
            print(f"worst median ratio to quiet {worst:.2f} (goal < 3); highest peak memory {most:.0f} MB "
                  f"(goal < 128)")
            print(f"credits taken {spent}, sends answered {sent}: {'exact' if spent == sent else 'MISMATCH'}")
            if spent != sent:
                sys.exit(1)
        finally:
            gateway.terminate()
            gateway.wait(timeout=30)


if __name__ == "__main__":
    main()
