#pragma once

#include <QTcpServer>

// Benchmarks, like tests, never reach outside the machine. The guard points
// every outside service the program knows (cloud service, remote-address
// lookup, version lookup) at a port of its own on 127.0.0.1 and counts the
// connections made to it: a benchmark that starts such a request is caught
// there instead of reaching the internet, and the run fails.
class ZTOutsideWorldGuard
{
public:
    ZTOutsideWorldGuard();

    bool isListening() const { return m_server.isListening(); }
    // Runs the event loop for a moment, so that requests a benchmark started
    // get as far as connecting. Call it before the benchmark's account closes
    // (outside the timed part).
    static void settle();
    // Lets requests already started arrive, then answers how many did.
    int attempts();

private:
    QTcpServer m_server;
    int m_attempts = 0;
};
