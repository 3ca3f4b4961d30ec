// The reference Socket.IO server for the interop tests.
//   node reference-server.js '{"pingInterval":..,"pingTimeout":..,"key":file,"cert":file}'
// Prints "PORT <n>" once listening on 127.0.0.1, then one JSON line per thing
// it sees, so that the test can check what reached it.
const fs = require("fs");
const http = require("http");
const https = require("https");
const { Server } = require("socket.io");

const config = JSON.parse(process.argv[2] || "{}");
const print = (line) => process.stdout.write(JSON.stringify(line) + "\n");

const web = config.cert
  ? https.createServer({ key: fs.readFileSync(config.key), cert: fs.readFileSync(config.cert) })
  : http.createServer();
const io = new Server(web, {
  transports: ["websocket"],
  pingInterval: config.pingInterval || 25000,
  pingTimeout: config.pingTimeout || 20000,
});

io.use((socket, next) => {
  const auth = socket.handshake.auth;
  print({ event: "auth", auth });
  if (auth && auth.token === "good") {
    next();
  } else {
    next(new Error("bad token"));
  }
});

io.on("connection", (socket) => {
  print({ event: "connection", id: socket.id });
  socket.on("echo", (...args) => {
    const ack = typeof args[args.length - 1] === "function" ? args.pop() : null;
    if (ack) ack(...args);
  });
  socket.on("req", (...args) => print({ event: "req", args }));
  // The server asks the client for an acknowledgement and reports the answer.
  socket.on("ask", (value) => {
    socket.emit("question", value, (answer) => {
      print({ event: "answered", answer });
      socket.emit("answered", answer);
    });
  });
  // Drops the transport without a Socket.IO goodbye: the client sees a lost
  // connection, as when a network goes away.
  socket.on("drop", () => socket.conn.close());
  socket.on("disconnect", (reason) => print({ event: "disconnect", reason }));
});

web.listen(0, "127.0.0.1", () => print({ event: "listening", port: web.address().port }));
process.on("SIGTERM", () => process.exit(0));
process.stdout.on("error", () => process.exit(0));  // the test has gone
