// The reference pair for bench/net/compare-socketio: socket.io-client against
// a socket.io server in a child process (each on its own thread, as in our
// pair), the same workload as LoopbackBench.cpp. Prints one JSON line.
//   node reference-pair.js [events] [roundTrips]
const { fork } = require("child_process");

const REQUEST = '{"EVENT":"MOVE_TOKEN","data":{"tableId":"t-0001","userId":"u-0001","tokenIndex":2,"diceValue":5}}';
const WINDOW = 100;

if (process.argv[2] === "server") {
  const { Server } = require("socket.io");
  const io = new Server({ transports: ["websocket"] });
  io.on("connection", (socket) => socket.on("echo", (text, ack) => ack(text)));
  const http = require("http").createServer();
  io.attach(http);
  http.listen(0, "127.0.0.1", () => process.send(http.address().port));
  return;
}

const events = Number(process.argv[2] || 50000);
const roundTrips = Number(process.argv[3] || 5000);
const { io } = require("socket.io-client");
const server = fork(__filename, ["server"]);

server.on("message", (port) => {
  const socket = io(`http://127.0.0.1:${port}`, { transports: ["websocket"], reconnection: false });
  socket.on("connect", async () => {
    const burst = (count, window) =>
      new Promise((resolve) => {
        let sent = 0;
        let answered = 0;
        const sendOne = () => {
          sent++;
          socket.emit("echo", REQUEST, () => {
            if (++answered === count) return resolve();
            if (sent < count) sendOne();
          });
        };
        for (let i = 0; i < Math.min(window, count); i++) sendOne();
      });
    await burst(5000, WINDOW); // warm-up
    let start = process.hrtime.bigint();
    await burst(events, WINDOW);
    const seconds = Number(process.hrtime.bigint() - start) / 1e9;
    const micros = [];
    for (let i = 0; i < roundTrips; i++) {
      start = process.hrtime.bigint();
      await burst(1, 1);
      micros.push(Number(process.hrtime.bigint() - start) / 1e3);
    }
    micros.sort((a, b) => a - b);
    const at = (q) => micros[Math.floor(q * (micros.length - 1))];
    console.log(JSON.stringify({ acked_per_sec: events / seconds, p50_us: at(0.5), p99_us: at(0.99) }));
    socket.close();
    server.kill();
    process.exit(0);
  });
});
