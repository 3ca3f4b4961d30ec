#pragma once
// Settings of a SocketIoClient. The defaults are those of the reference
// JavaScript client, so that a game only writes down what it changes.

#include <chrono>
#include <climits>
#include <cstddef>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "net/Types.h"

namespace net {

struct ClientOptions {
    // Reconnect by itself after a lost connection or a failed attempt.
    bool reconnection = true;
    // Attempts after the first failure before giving up (then the error
    // callback hears "reconnect failed").
    int reconnectionAttempts = INT_MAX;
    // Exponential backoff: delay * 2^attempt, capped at reconnectionDelayMax,
    // then spread by +/- randomizationFactor so that clients do not reconnect
    // in lock step.
    std::chrono::milliseconds reconnectionDelay{1000};
    std::chrono::milliseconds reconnectionDelayMax{5000};
    double randomizationFactor = 0.5;
    // From the start of an attempt until the server has accepted the handshake.
    std::chrono::milliseconds timeout{20000};
    // Start connecting from the constructor (the work itself runs in poll()).
    bool autoConnect = true;
    // Called at every handshake; its object travels in the CONNECT packet.
    // Empty: the handshake carries no auth object.
    std::function<nlohmann::json()> auth;
    // Extra query parameters of the upgrade request (handshake only).
    std::map<std::string, std::string> query;
    // A PEM file of extra trusted CAs, added to the system trust store for wss.
    std::string caFile;
    // Largest incoming WebSocket message accepted; a bigger one ends the connection.
    std::size_t maxPayload = 1000000;
    // Why a connection ended, dropped packets and similar diagnostics.
    Logger log;
};

}  // namespace net
