"""hygro serve as a program: its URL, its signals, who may reach it, and its API beside hygro's."""
import signal

import pytest

from conftest import Server, run_hygro


@pytest.mark.parametrize("signal_number", [signal.SIGINT, signal.SIGTERM])
def test_ends_cleanly_on_a_signal(signal_number):
    served = Server()
    assert served.url.startswith("http://127.0.0.1:")
    assert served.get("/api/state?DB=75&WB=65")[0] == 200
    assert served.stop(signal_number) == (0, "")


def test_another_address_says_who_can_reach_it():
    served = Server("--bind", "0.0.0.0")
    port = served.url.rsplit(":", 1)[1].rstrip("/")
    assert served.get("/")[0] == 200
    status, error = served.stop()
    assert status == 0
    assert error == f"hygro serve: listening on 0.0.0.0 port {port}: every computer that reaches this one can use the page\n"


def test_a_port_in_use_is_said(server):
    port = server.url.rsplit(":", 1)[1].rstrip("/")
    status, out, error = run_hygro("serve", "--port", port)
    assert (status, out) == (1, "")
    assert error.startswith(f"hygro serve: cannot listen on 127.0.0.1 port {port}: ")


def test_usage_errors():
    assert run_hygro("serve", "--port", "http")[0] == 2
    status, out, _ = run_hygro("serve", "--help")
    assert status == 0 and out.startswith("Usage: hygro serve [--port N] [--bind ADDR]")


@pytest.mark.parametrize("query, arguments", [
    ("DB=75&WB=65", ["DB=75", "WB=65"]),
    ("units=si&altitude=1500&DB=25&RH=50", ["--si", "--altitude", "1500", "DB=25", "RH=50"]),
    ("engine=chart&TDB=70&TWB=60", ["--engine", "chart", "TDB=70", "TWB=60"]),
])
def test_state_is_hygros(server, query, arguments):
    status, headers, body = server.get("/api/state?" + query)
    assert status == 200
    assert body == run_hygro("--format", "json", *arguments)[1]


def test_batch_is_hygros(server):
    readings = "station,DB,RH\nnorth,75,50\nsouth,80,120\n"
    status, headers, body = server.get("/api/batch", data=readings.encode(), headers={"Content-Type": "text/csv"})
    assert status == 200 and headers["Content-Type"] == "text/csv; charset=utf-8"
    assert body == run_hygro("--batch", "-", stdin=readings)[1]


def test_foreign_host_is_refused(server):
    port = server.url.rsplit(":", 1)[1].rstrip("/")
    status, headers, body = server.get("/", headers={"Host": f"rebound.example:{port}"})
    assert status == 403
    assert headers["Content-Security-Policy"].startswith("default-src 'none'")
    assert body.startswith('{"error": "this server answers requests for ')
