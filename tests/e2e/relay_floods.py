#!/usr/bin/env python3
"""Floods of small relay messages, with the resident size of the process that
takes them sampled all along (video_floods_e2e.sh). Messages as in
src/video/RelayProtocol.h. Prints one line per flood and exits 1 when the
process grew more than the allowed megabytes over its size before the flood
(or, for the client, left a status query unanswered longer than allowed).

  relay_floods.py paired HOST PORT PID SECONDS MAX_MB
      a logged-in peer floods Format messages at a partner that never reads
  relay_floods.py unproved HOST PORT PID SECONDS MAX_MB
      a connection that never logs in floods Logout messages
  relay_floods.py client HOST PID_FILE SECONDS MAX_MB MAX_ANSWER_S HALL_OUT CLIENT_SOCKET
      listens as the relay on HOST:8888 (prints "listening", or exits 3 when
      the port is taken) for the client whose pid PID_FILE holds, logs it in
      and pairs the channels it asks for, then floods PeerState 14 at it
      without reading; meanwhile it asks the client for its status every half
      second on the client's hall-link socket, and the answer must show in
      HALL_OUT (the fake hall's output) within MAX_ANSWER_S
  relay_floods.py owing HOST PORT SECONDS FROM:COUNT...
      COUNT connections from each loopback address FROM that log in and
      send the client's Challenge, read the relay's Challenge and Proof and
      never send their own Proof, each opened again as soon as the relay
      closes it, until SECONDS have passed or SIGTERM comes; prints how
      many such logins the relay answered, per address, and fails when
      some address's connections were never answered
"""
import signal
import socket
import struct
import sys
import threading
import time

LOGIN, LOGOUT, CONNECT, FORMAT, SERVER_STATE, PEER_STATE, CHALLENGE, PROOF = 1, 2, 3, 5, 8, 9, 10, 11
# The hall's status query and the client's two answers (src/common/Constants.h).
STATUS_QUERY = 0x465
STATUS_ANSWERS = ("recv 0x465 ", "recv 0x400 ")


def message(kind, body=b""):
    return struct.pack(">I", len(body) + 1) + bytes([kind]) + body


def rss_kb(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmRSS"):
                return int(line.split()[1])
    return 0


def read_messages(sock, want, seconds):
    """The first `want` messages that come within the time, as (type, body)."""
    sock.settimeout(seconds)
    data, out = b"", []
    end = time.time() + seconds
    while len(out) < want and time.time() < end:
        try:
            got = sock.recv(65536)
        except socket.timeout:
            break
        if not got:
            break
        data += got
        while len(data) >= 4 and len(data) >= 4 + struct.unpack(">I", data[:4])[0]:
            n = struct.unpack(">I", data[:4])[0]
            out.append((data[4], data[5:4 + n]))
            data = data[4 + n:]
    return out


class Sampler:
    """Samples the resident size of a process every 50 ms while it runs."""

    def __init__(self, pid):
        self.pid, self.peak, self.running = pid, rss_kb(pid), True
        self.idle = self.peak
        self.thread = threading.Thread(target=self.run, daemon=True)
        self.thread.start()

    def run(self):
        while self.running:
            self.peak = max(self.peak, rss_kb(self.pid))
            time.sleep(0.05)

    def stop(self):
        self.running = False
        self.thread.join()
        return (self.peak - self.idle) // 1024


def flood(sock, chunk, seconds):
    """Sends the chunk over and over for the time, whole messages only, as
    fast as the other side takes them; returns the megabytes sent."""
    sock.settimeout(0.2)
    whole = memoryview(chunk)
    sent, at, end = 0, 0, time.time() + seconds
    while time.time() < end:
        try:
            n = sock.send(whole[at:])
        except socket.timeout:
            continue
        except OSError:
            break
        sent += n
        at = (at + n) % len(chunk)
    return sent // 1_000_000


def verdict(label, grew_mb, max_mb, sent_mb, extra=""):
    print(f"{label}: {sent_mb} MB sent, grew {grew_mb} MB (at most {max_mb}){extra}", flush=True)
    return grew_mb <= max_mb


def relay_flood(kind, host, port, pid, seconds, max_mb):
    if kind == "paired":
        sender, deaf = socket.create_connection((host, port)), socket.socket()
        deaf.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
        deaf.connect((host, port))
        sender.sendall(message(LOGIN, b"flood") + message(CONNECT, b"\x01deaf"))
        deaf.sendall(message(LOGIN, b"deaf") + message(CONNECT, b"\x01flood"))
        if len(read_messages(sender, 2, 10)) != 2:
            print("the flooding peer was not paired", flush=True)
            return False
        one = message(FORMAT, b"\x01" + struct.pack(">i", 24))
    else:
        sender = socket.create_connection((host, port))
        one = message(LOGOUT)
    time.sleep(0.5)
    sampler = Sampler(pid)
    sent = flood(sender, one * (1_000_000 // len(one)), seconds)
    grew = sampler.stop()
    sender.close()
    # The relay still answers a Login: logged in, or challenged by a relay
    # with a secret.
    late = socket.create_connection((host, port))
    late.sendall(message(LOGIN, b"late"))
    answer = read_messages(late, 1, 10)[:1]
    answered = answer == [(SERVER_STATE, b"\x02")] or (answer and answer[0][0] == CHALLENGE)
    if not answered:
        print(f"{kind}: the relay did not answer a login after the flood", flush=True)
    return verdict(kind, grew, max_mb, sent) and answered


def owing_flood(host, port, seconds, sources):
    """Connections that owe the relay their Proof for as long as it keeps
    them, from several addresses at once."""
    end = time.time() + seconds
    stop = threading.Event()
    signal.signal(signal.SIGTERM, lambda *_: stop.set())
    answered = {source: 0 for source, _ in sources}
    lock = threading.Lock()

    def one(source, index):
        while time.time() < end and not stop.is_set():
            try:
                with socket.socket() as s:
                    s.bind((source, 0))
                    s.settimeout(max(0.1, end - time.time()))
                    s.connect((host, port))
                    s.sendall(message(LOGIN, f"owe-{source}-{index}".encode()) + message(CHALLENGE, bytes(32)))
                    kinds = [kind for kind, _ in read_messages(s, 2, max(0.1, end - time.time()))]
                    if kinds == [CHALLENGE, PROOF]:
                        with lock:
                            answered[source] += 1
                    # Held until the relay closes it or the flood ends.
                    s.settimeout(0.5)
                    while time.time() < end and not stop.is_set():
                        try:
                            if not s.recv(4096):
                                break
                        except socket.timeout:
                            pass
            except OSError:
                time.sleep(0.05)

    threads = [threading.Thread(target=one, args=(source, i), daemon=True)
               for source, count in sources for i in range(count)]
    for t in threads:
        t.start()
    print("flooding", flush=True)
    while time.time() < end and not stop.is_set():
        stop.wait(0.2)
    stop.set()
    for t in threads:
        t.join(5)
    print("owing logins answered: " + ", ".join(f"{source} {n}" for source, n in answered.items()), flush=True)
    return all(answered.values())


def ask_status(client_socket):
    """Posts the status query as the hall does: one record, then close."""
    with socket.socket(socket.AF_UNIX, socket.SOCK_STREAM) as s:
        s.connect(client_socket)
        s.sendall(struct.pack("<III", STATUS_QUERY, 0, 0))


def answers(hall_out):
    with open(hall_out) as f:
        return sum(line.startswith(STATUS_ANSWERS) for line in f)


def client_flood(host, pid_file, seconds, max_mb, max_answer, hall_out, client_socket):
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    try:
        server.bind((host, 8888))
    except OSError:
        sys.exit(3)
    server.listen(1)
    print("listening", flush=True)
    server.settimeout(120)
    link, _ = server.accept()
    with open(pid_file) as f:
        pid = int(f.read())
    read_messages(link, 1, 10)
    link.sendall(message(SERVER_STATE, b"\x02"))
    # The channels come at the deal.
    channels, end = set(), time.time() + 120
    while len(channels) < 3 and time.time() < end:
        for kind, body in read_messages(link, 1, 1):
            if kind == CONNECT:
                channels.add(body[0])
    if len(channels) < 3:
        print("the client asked for no channels", flush=True)
        return False
    for channel in channels:
        link.sendall(message(PEER_STATE, bytes([channel, 14])))
    time.sleep(1)
    sampler = Sampler(pid)
    sent = [0]
    chunk = message(PEER_STATE, bytes([min(channels), 14])) * 100_000
    flooding = threading.Thread(target=lambda: sent.__setitem__(0, flood(link, chunk, seconds)))
    flooding.start()
    slowest = 0.0
    while flooding.is_alive():
        before = answers(hall_out)
        asked = time.time()
        ask_status(client_socket)
        while time.time() - asked < 10 and answers(hall_out) == before:
            time.sleep(0.02)
        slowest = max(slowest, time.time() - asked)
        time.sleep(0.5)
    flooding.join()
    grew = sampler.stop()
    answered = slowest <= max_answer
    if not answered:
        print(f"client: a status query waited {slowest:.1f} s (at most {max_answer} s)", flush=True)
    return verdict("client", grew, max_mb, sent[0], f", slowest status answer {slowest:.2f} s") and answered


def main():
    kind = sys.argv[1]
    if kind == "owing":
        sources = [(spec.split(":")[0], int(spec.split(":")[1])) for spec in sys.argv[5:]]
        ok = owing_flood(sys.argv[2], int(sys.argv[3]), float(sys.argv[4]), sources)
    elif kind in ("paired", "unproved"):
        host, port, pid, seconds, max_mb = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5]), int(
            sys.argv[6])
        ok = relay_flood(kind, host, port, pid, seconds, max_mb)
    else:
        host, pid_file, seconds, max_mb, max_answer, hall_out = sys.argv[2], sys.argv[3], float(sys.argv[4]), int(
            sys.argv[5]), float(sys.argv[6]), sys.argv[7]
        ok = client_flood(host, pid_file, seconds, max_mb, max_answer, hall_out, sys.argv[8])
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()
