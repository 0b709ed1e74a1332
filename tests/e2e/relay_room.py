#!/usr/bin/env python3
"""Real logins at a relay with a secret while floods of connections that never
log in hold its waiting room (video_relay_room_e2e.sh), or while the relay has
no descriptor left (video_relay_limits_e2e.sh). Messages as in
src/video/RelayProtocol.h.

  relay_room.py [--room PLACES] [--log FILE] PORT SECRET_FILE PID CHECK [FLOOD...]

FLOOD is KIND:GROUP:ADDRESSES:EACH: EACH connections from each of ADDRESSES
loopback addresses 127.GROUP.x.y (GROUP 0 is 127.0.0.1 alone), each opened
again as soon as the relay closes it. KIND is "owing" (Login and Challenge,
then never the Proof) or "silent" (nothing at all).

The floods run in a process of their own. The check starts once the relay
holds the flood, as the sockets among its open descriptors (/proc/PID/fd)
tell: every connection of the flood, or one in each place of a waiting room
of PLACES (4096, the relay's own, unless told) when the flood has more. When
the relay does not get there within 60 s the script fails rather than check
less. CHECK is:
  steady:LOGINS:WITHIN:FROM[:EVERY]   LOGINS logins, one every EVERY seconds
      (half a second unless told), from FROM: an address, "shared" (the first
      flood address) or "own" (each from a fresh address of its own); each
      in within WITHIN seconds
  burst:COUNT:DELAY:WITHIN:FROM   COUNT logins at once, from one address
      (FROM an address) or each from its own ("own"), each Proof sent DELAY
      seconds after the relay's Challenge came; all in within WITHIN seconds
  exhausted:PLAYERS:MAX_CPU:WITHIN   PLAYERS logins at once from one
      address, as many as the relay takes (players behind one router, more
      than a small waiting room and its lobby hold), all in within WITHIN
      seconds and held, and one more refused as the relay is full; then the
      relay's limit of open files is lowered to the descriptors it holds, so
      that it cannot accept the few plain connections that come next; once
      FILE (the relay's output) says accepting failed, and while those
      connections still wait in its listen queue, the relay uses at most
      MAX_CPU percent of one core over 3 s; then the held logins close, and
      a login from a fresh address is in within WITHIN seconds

A login fails its check when the relay resets it, closes it, refuses it, or
has not let it in within the time. Prints one line for the check (the
slowest login, how many got in, why the others did not) and the relay's
largest resident size, and exits 1 when the check fails.
"""
import asyncio
import collections
import hashlib
import hmac
import itertools
import os
import resource
import signal
import struct
import subprocess
import sys
import time

from relay_floods import CHALLENGE, LOGIN, PROOF, SERVER_STATE, message, rss_kb

LOGGED_IN = 2
RELAY_FULL = 4
# The relay's own waiting room (RelayLimits in tools/videorelay/RelayHub.h).
DEFAULT_ROOM = 4096
# How long the relay may take to get where a check starts (to hold a flood,
# or to meet its limit of open files), on a busy machine and under the
# sanitizers.
REACH_SECONDS = 60
# A login not in within its time is waited for this much longer, so that the
# line tells how late it was, and then given up.
LATE_SECONDS = 30
ACCEPT_FAILED = "accepting connections failed"
CPU_SECONDS = 3


def address(group, i):
    if group == 0:
        return "127.0.0.1"
    return f"127.{group}.{i // 250}.{i % 250 + 1}"


def sockets(pid):
    """The sockets among the process's open descriptors."""
    n = 0
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            n += os.readlink(f"/proc/{pid}/fd/{fd}").startswith("socket:")
        except OSError:
            pass
    return n


def lowest_free_descriptor(pid):
    used = {int(fd) for fd in os.listdir(f"/proc/{pid}/fd")}
    return next(n for n in itertools.count() if n not in used)


def cpu_seconds(pid):
    """The processor time the process has used, user and system."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    # utime and stime, the 14th and 15th fields; the 3rd follows the name.
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def listen_queue(port):
    """Connections waiting to be accepted at the loopback port."""
    with open("/proc/net/tcp") as f:
        for line in f.readlines()[1:]:
            fields = line.split()
            # For a listening socket (state 0A) the receive queue is its
            # queue of connections not accepted yet.
            if fields[1].endswith(f":{port:04X}") and fields[3] == "0A":
                return int(fields[4].split(":")[1], 16)
    return 0


async def read_message(reader):
    head = await reader.readexactly(4)
    body = await reader.readexactly(struct.unpack(">I", head)[0])
    return body[0], body[1:]


async def flood_one(port, kind, source, index, stop):
    while not stop.is_set():
        writer = None
        try:
            reader, writer = await asyncio.wait_for(
                asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0)), 10)
            if kind == "owing":
                writer.write(message(LOGIN, f"owe-{source}-{index}".encode()) + message(CHALLENGE, bytes(32)))
            while not stop.is_set():
                try:
                    if not await asyncio.wait_for(reader.read(4096), 0.5):
                        break
                except asyncio.TimeoutError:
                    pass
        except (OSError, asyncio.TimeoutError):
            await asyncio.sleep(0.05)
        finally:
            if writer:
                writer.transport.abort()


def refused(state):
    return f"refused with state {state[0] if state else 'none'}"


async def login(port, secret, name, source, delay, keep=None):
    """Seconds from connect() to the relay's ServerState 2, or why the login
    did not get in. The connection is closed then, or, logged in, kept open
    in the list `keep`."""
    start = time.monotonic()
    writer = None
    try:
        reader, writer = await asyncio.open_connection("127.0.0.1", port, local_addr=(source, 0))
        nonce = os.urandom(32)
        writer.write(message(LOGIN, name.encode()) + message(CHALLENGE, nonce))
        relay_nonce = None
        while True:
            kind, body = await read_message(reader)
            if kind == CHALLENGE:
                relay_nonce = body
            elif kind == PROOF:
                break
            elif kind == SERVER_STATE:
                return refused(body)
        await asyncio.sleep(delay)
        proof = hmac.new(secret, b"videorelay client proof" + relay_nonce + nonce + name.encode(), hashlib.sha256)
        writer.write(message(PROOF, proof.digest()))
        kind, body = await read_message(reader)
        if kind == SERVER_STATE and body[:1] == bytes([LOGGED_IN]):
            if keep is not None:
                keep.append(writer)
                writer = None
            return time.monotonic() - start
        return refused(body)
    except ConnectionResetError:
        return "reset"
    except asyncio.IncompleteReadError:
        return "closed"
    except OSError as e:
        return e.strerror or type(e).__name__
    finally:
        if writer:
            writer.transport.abort()


async def in_time(port, secret, name, source, delay, within, keep=None):
    try:
        return await asyncio.wait_for(login(port, secret, name, source, delay, keep), within + LATE_SECONDS)
    except asyncio.TimeoutError:
        return f"not in within {within + LATE_SECONDS} s"


def summary(times, within):
    """The check's verdict on the logins and its words."""
    got = [t for t in times if not isinstance(t, str)]
    why = collections.Counter(t for t in times if isinstance(t, str))
    slowest = max(got) if got else None
    ok = not why and slowest is not None and slowest <= within
    said = f"{len(got)} of {len(times)} logged in, slowest {slowest and round(slowest, 2)} s (at most {within} s)"
    if why:
        said += "; " + ", ".join(f"{n} {w}" for w, n in why.items())
    return ok, said


async def flood(port, floods):
    """Runs the floods until SIGTERM, in a process of their own, so that the
    logins measured never wait for the flood's own turns."""
    stop = asyncio.Event()
    asyncio.get_running_loop().add_signal_handler(signal.SIGTERM, stop.set)
    tasks = [asyncio.create_task(flood_one(port, kind, address(int(group), a), i, stop))
             for kind, group, addresses, each in floods
             for a in range(int(addresses)) for i in range(int(each))]
    await stop.wait()
    for t in tasks:
        t.cancel()
    await asyncio.gather(*tasks, return_exceptions=True)
    return 0


async def flood_held(pid, before, want, flooder):
    """None once the relay holds `want` sockets more than `before`, else why
    not."""
    end = time.monotonic() + REACH_SECONDS
    most = 0
    while time.monotonic() < end:
        if flooder.poll() is not None:
            return f"the flood ended (exit {flooder.returncode}) before the relay held it"
        most = max(most, sockets(pid) - before)
        if most >= want:
            return None
        await asyncio.sleep(0.1)
    return f"the relay held at most {most} of the flood's {want} connections within {REACH_SECONDS} s"


async def exhausted(port, secret, pid, log, players, max_cpu, within):
    """The check "exhausted": whether it holds, and its words."""
    held = []
    times = await asyncio.gather(*[in_time(port, secret, f"holder{i}", "127.0.0.1", 0, within, held)
                                   for i in range(players)])
    ok, said = summary(times, within)
    if not ok:
        return False, f"holding {players} players: {said}"
    over = await in_time(port, secret, "one-too-many", "127.0.0.1", 0, within)
    if over != refused(bytes([RELAY_FULL])):
        return False, f"{players} players held; one more was not refused as the relay is full: {over}"

    limit = lowest_free_descriptor(pid)
    resource.prlimit(pid, resource.RLIMIT_NOFILE, (limit, limit))
    waiting = [(await asyncio.open_connection("127.0.0.1", port))[1] for _ in range(4)]
    end = time.monotonic() + REACH_SECONDS
    while time.monotonic() < end:
        with open(log, errors="replace") as f:
            if ACCEPT_FAILED in f.read():
                break
        await asyncio.sleep(0.1)
    else:
        return False, f"with its files limited to {limit} the relay did not say \"{ACCEPT_FAILED}\" within {REACH_SECONDS} s"
    queued = listen_queue(port)
    cpu, start = cpu_seconds(pid), time.monotonic()
    await asyncio.sleep(CPU_SECONDS)
    percent = (cpu_seconds(pid) - cpu) / (time.monotonic() - start) * 100
    queued = min(queued, listen_queue(port))
    said = (f"{players} players held, one more refused as the relay is full; with its files limited to {limit}, "
            f"{queued} connections waited to be accepted while the relay used {percent:.0f}% of a core over "
            f"{CPU_SECONDS} s (at most {max_cpu}%)")
    if queued == 0:
        return False, said + "; but none waited all along"
    for w in held + waiting:
        w.transport.abort()
    fresh = await in_time(port, secret, "after-holders", address(40, 0), 0, within)
    ok, words = summary([fresh], within)
    return ok and percent <= max_cpu, f"{said}; once they closed, a fresh login: {words}"


async def run_check(port, secret, pid, log, check, floods):
    """Whether the check holds, and its words."""
    if check[0] == "steady":
        logins, within, source = int(check[1]), float(check[2]), check[3]
        every = float(check[4]) if len(check) > 4 else 0.5
        if source == "shared":
            source = address(int(floods[0][1]), 0)
        runs = []
        for i in range(logins):
            runs.append(asyncio.create_task(in_time(
                port, secret, f"player{i}", address(40, i) if source == "own" else source, 0, within)))
            await asyncio.sleep(every)
        return summary(await asyncio.gather(*runs), within)
    if check[0] == "burst":
        count, delay, within, source = int(check[1]), float(check[2]), float(check[3]), check[4]
        return summary(await asyncio.gather(*[
            in_time(port, secret, f"burst{i}", address(40, i) if source == "own" else source, delay, within)
            for i in range(count)]), within)
    return await exhausted(port, secret, pid, log, int(check[1]), float(check[2]), float(check[3]))


async def main(args):
    room, log = DEFAULT_ROOM, None
    while args[0].startswith("--"):
        if args[0] == "--room":
            room = int(args[1])
        elif args[0] == "--log":
            log = args[1]
        args = args[2:]
    port, secret_file, pid, check = int(args[0]), args[1], int(args[2]), args[3].split(":")
    with open(secret_file, "rb") as f:
        secret = f.read().split(b"\n")[0].strip()
    floods = [spec.split(":") for spec in args[4:]]
    stop = asyncio.Event()
    peak = rss_kb(pid)

    async def sample():
        nonlocal peak
        while not stop.is_set():
            peak = max(peak, rss_kb(pid))
            await asyncio.sleep(0.2)
    sampler = asyncio.create_task(sample())

    flooder = None
    try:
        said = None
        if floods:
            before = sockets(pid)
            flooder = subprocess.Popen([sys.executable, __file__, "flood", str(port)] + args[4:])
            connections = sum(int(addresses) * int(each) for _, _, addresses, each in floods)
            said = await flood_held(pid, before, min(connections, room), flooder)
        ok, said = (False, said) if said else await run_check(port, secret, pid, log, check, floods)
    finally:
        stop.set()
        await sampler
        if flooder:
            flooder.terminate()
            flooder.wait()

    print(f"{args[3]} beside {' '.join(args[4:]) or 'no flood'}: {said}; relay at most {peak // 1024} MB", flush=True)
    return 0 if ok else 1


if __name__ == "__main__":
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    if sys.argv[1] == "flood":
        sys.exit(asyncio.run(flood(int(sys.argv[2]), [spec.split(":") for spec in sys.argv[3:]])))
    sys.exit(asyncio.run(main(sys.argv[1:])))
