#!/usr/bin/env python3
"""Real logins at a relay with a secret while floods of connections that never
log in hold its waiting room (video_relay_room_e2e.sh). Messages as in
src/video/RelayProtocol.h.

  relay_room.py PORT SECRET_FILE PID CHECK [FLOOD...]

FLOOD is KIND:GROUP:ADDRESSES:EACH: EACH connections from each of ADDRESSES
loopback addresses 127.GROUP.x.y (GROUP 0 is 127.0.0.1 alone), each opened
again as soon as the relay closes it. KIND is "owing" (Login and Challenge,
then never the Proof) or "silent" (nothing at all).

The floods run in a process of their own. CHECK is what must hold once the
flood has held the room for 2 s:
  steady:LOGINS:WITHIN:FROM   a login from FROM (an address, or "shared":
      the first flood address) every half second, LOGINS of them, each in
      within WITHIN seconds
  burst:COUNT:DELAY:WITHIN:FROM   COUNT logins at once, from one address
      (FROM an address) or each from its own ("own"), each Proof sent DELAY
      seconds after the relay's Challenge came; all in within WITHIN seconds

Prints one line for the check (the slowest login, how many got in) and the
relay's largest resident size, and exits 1 when the check fails.
"""
import asyncio
import hashlib
import hmac
import os
import resource
import signal
import struct
import subprocess
import sys
import time

from relay_floods import CHALLENGE, LOGIN, PROOF, SERVER_STATE, message, rss_kb

LOGGED_IN = 2


def address(group, i):
    if group == 0:
        return "127.0.0.1"
    return f"127.{group}.{i // 250}.{i % 250 + 1}"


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


async def login(port, secret, name, source, delay):
    """Seconds from connect() to the relay's ServerState 2, or None."""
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
                return None
        await asyncio.sleep(delay)
        proof = hmac.new(secret, b"videorelay client proof" + relay_nonce + nonce + name.encode(), hashlib.sha256)
        writer.write(message(PROOF, proof.digest()))
        kind, body = await read_message(reader)
        if kind == SERVER_STATE and body[:1] == bytes([LOGGED_IN]):
            return time.monotonic() - start
        return None
    except (OSError, asyncio.IncompleteReadError):
        return None
    finally:
        if writer:
            writer.transport.abort()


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


async def main():
    port, secret_file, pid, check = int(sys.argv[1]), sys.argv[2], int(sys.argv[3]), sys.argv[4].split(":")
    with open(secret_file, "rb") as f:
        secret = f.read().split(b"\n")[0].strip()
    floods = [spec.split(":") for spec in sys.argv[5:]]
    flooder = None
    if floods:
        flooder = subprocess.Popen([sys.executable, __file__, "flood", str(port)] + sys.argv[5:])
    stop = asyncio.Event()
    peak = rss_kb(pid)

    async def sample():
        nonlocal peak
        while not stop.is_set():
            peak = max(peak, rss_kb(pid))
            await asyncio.sleep(0.2)
    sampler = asyncio.create_task(sample())
    await asyncio.sleep(2 if flooder else 0)

    if check[0] == "steady":
        logins, within, source = int(check[1]), float(check[2]), check[3]
        if source == "shared":
            source = address(int(floods[0][1]), 0)
        runs = []
        for i in range(logins):
            runs.append(asyncio.create_task(login(port, secret, f"player{i}", source, 0)))
            await asyncio.sleep(0.5)
        times = await asyncio.gather(*runs)
    else:
        count, delay, within, source = int(check[1]), float(check[2]), float(check[3]), check[4]
        times = await asyncio.gather(*[
            login(port, secret, f"burst{i}", address(40, i) if source == "own" else source, delay)
            for i in range(count)])
    stop.set()
    await sampler
    if flooder:
        flooder.terminate()
        flooder.wait()

    got = [t for t in times if t is not None]
    slowest = max(got) if got else None
    ok = len(got) == len(times) and slowest is not None and slowest <= within
    print(f"{' '.join(sys.argv[4:5])} beside {' '.join(sys.argv[5:]) or 'no flood'}: "
          f"{len(got)} of {len(times)} logged in, slowest {slowest and round(slowest, 2)} s (at most {within} s); "
          f"relay at most {peak // 1024} MB", flush=True)
    return 0 if ok else 1


if __name__ == "__main__":
    soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
    resource.setrlimit(resource.RLIMIT_NOFILE, (hard, hard))
    if sys.argv[1] == "flood":
        sys.exit(asyncio.run(flood(int(sys.argv[2]), [spec.split(":") for spec in sys.argv[3:]])))
    sys.exit(asyncio.run(main()))
