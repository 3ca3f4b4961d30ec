// The reference Socket.IO client for the interop tests.
//   node reference-client.js <url> <scenario>
// Prints one JSON line per thing it sees, then {"event":"done"} and exits.
const { io } = require("socket.io-client");

const [url, scenario] = process.argv.slice(2);
const print = (line) => process.stdout.write(JSON.stringify(line) + "\n");
const done = () => {
  print({ event: "done" });
  process.exit(0);
};

function connect(token, name) {
  const socket = io(url, { transports: ["websocket"], reconnection: false, forceNew: true, auth: { token } });
  socket.on("connect_error", (err) => print({ event: "connect_error", who: name, message: err.message }));
  socket.on("disconnect", (reason) => print({ event: "disconnect", who: name, reason }));
  return socket;
}

const scenarios = {
  // A refused handshake shows as connect_error with the server's message.
  refused() {
    const socket = connect("bad", "a");
    socket.on("connect_error", () => done());
  },

  // Events both ways and acknowledgements of ours.
  conversation() {
    const socket = connect("good", "a");
    socket.on("connect", () => {
      print({ event: "connect", id: socket.id });
      socket.emit("echo", "hi", { n: 1 }, (...answer) => {
        print({ event: "ack", answer });
        socket.emit("push-me", "please");
      });
    });
    socket.on("pushed", (...args) => {
      print({ event: "pushed", args });
      done();
    });
  },

  // An event our server has no handler of its own for still gets its answer.
  unknown() {
    const socket = connect("good", "a");
    socket.on("connect", () =>
      socket.emit("no-such-event", 5, (...answer) => {
        print({ event: "ack", answer });
        done();
      }));
  },

  // Two clients in different rooms and one shared room.
  rooms() {
    const got = { a: [], b: [] };
    const sockets = { a: connect("good", "a"), b: connect("good", "b") };
    let seated = 0;
    for (const [name, socket] of Object.entries(sockets)) {
      socket.on("table", (text) => {
        got[name].push(text);
        if (got.a.includes("to lobby") && got.b.includes("to lobby")) {
          print({ event: "rooms", got });
          done();
        }
      });
      socket.on("connect", () =>
        socket.emit("sit", name === "a" ? "t1" : "t2", () => {
          if (++seated === 2) {
            for (const room of ["t1", "t2", "lobby"]) sockets.a.emit("announce", room);
          }
        }));
    }
  },

  // Connects, then never answers a ping again (and does not give up itself).
  silent() {
    const socket = connect("good", "a");
    socket.on("connect", () => {
      print({ event: "connect", id: socket.id });
      const engine = socket.io.engine;
      const send = engine._sendPacket.bind(engine);
      engine._sendPacket = (type, ...rest) => (type === "pong" ? undefined : send(type, ...rest));
      engine._resetPingTimeout = () => {};
      engine.clearTimeoutFn(engine._pingTimeoutTimer);
      engine._pingTimeoutTime = Date.now() + 3600 * 1000;
    });
    socket.on("disconnect", () => done());
  },
};

if (!scenarios[scenario]) {
  print({ event: "error", message: "unknown scenario " + scenario });
  process.exit(2);
}
scenarios[scenario]();
setTimeout(() => {
  print({ event: "timeout" });
  process.exit(1);
}, 20000).unref();
process.on("SIGTERM", () => process.exit(0));
process.stdout.on("error", () => process.exit(0));  // the test has gone
