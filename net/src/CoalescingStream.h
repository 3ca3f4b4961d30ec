#pragma once
// A stream layer that gathers writes: a write is copied into a buffer and
// completes at once; the buffer goes out in one system call once the
// handlers already queued have had their turn (they are often the reads of
// further requests, whose answers then join the same write), and never
// while another write is in flight. Under load, the many small frames a
// Socket.IO connection writes (one per event) leave in a few large writes
// instead of one call each, as Node's corked sockets do. Past kHighWater bytes
// waiting, writers are held until the buffer has drained, so a peer that
// does not read cannot make it grow without bound.
//
// Reads pass straight through. The websocket stream sits on top of this
// layer; TLS, when used, sits below it (one TLS record per gathered write).

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include <boost/asio/async_result.hpp>
#include <boost/asio/buffer.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/bind_handler.hpp>
#include <boost/beast/core/role.hpp>
#include <boost/beast/websocket/teardown.hpp>
#include <boost/system/error_code.hpp>

namespace net::detail {

template <class NextLayer>
class CoalescingStream {
 public:
  using executor_type = typename NextLayer::executor_type;
  using next_layer_type = NextLayer;
  static constexpr std::size_t kHighWater = 1 << 20;
  // A gathered write goes out at the latest after this many handler rounds
  // or this many bytes, so that a busy connection still sends promptly.
  static constexpr int kMaxRounds = 16;
  static constexpr std::size_t kFlushBytes = 64 * 1024;

  template <class... Args>
  explicit CoalescingStream(Args&&... args)
      : next_(std::forward<Args>(args)...), state_(std::make_shared<State>(next_.get_executor())) {
    state_->next = &next_;
  }
  // Only before any operation has started (as when built into a websocket stream).
  CoalescingStream(CoalescingStream&& other) : next_(std::move(other.next_)), state_(std::move(other.state_)) {
    state_->next = &next_;
    other.state_ = std::make_shared<State>(state_->executor);
  }
  CoalescingStream& operator=(CoalescingStream&&) = delete;
  ~CoalescingStream() { state_->next = nullptr; }

  executor_type get_executor() noexcept { return next_.get_executor(); }
  NextLayer& next_layer() noexcept { return next_; }
  const NextLayer& next_layer() const noexcept { return next_; }

  template <class MutableBuffers, class Handler>
  auto async_read_some(const MutableBuffers& buffers, Handler&& handler) {
    return next_.async_read_some(buffers, std::forward<Handler>(handler));
  }

  template <class ConstBuffers, class Handler>
  auto async_write_some(const ConstBuffers& buffers, Handler&& handler) {
    return boost::asio::async_initiate<Handler, void(boost::system::error_code, std::size_t)>(
        [stream = this](auto completion, const ConstBuffers& data) { stream->Append(std::move(completion), data); }, handler,
        buffers);
  }

 private:
  // A held writer, waiting for the buffer to drain.
  struct Waiter {
    virtual ~Waiter() = default;
    virtual void Complete(const boost::system::error_code& ec) = 0;
  };
  template <class Handler>
  struct WaiterOf final : Waiter {
    WaiterOf(Handler h, std::size_t n, executor_type ex) : handler(std::move(h)), bytes(n), executor(std::move(ex)) {}
    void Complete(const boost::system::error_code& ec) override {
      boost::asio::post(executor, boost::beast::bind_front_handler(std::move(handler), ec, ec ? 0 : bytes));
    }
    Handler handler;
    std::size_t bytes;
    executor_type executor;
  };

  // Shared with the write in flight, which may finish after this layer is gone.
  struct State {
    explicit State(executor_type ex) : executor(std::move(ex)) {}
    executor_type executor;
    NextLayer* next = nullptr;
    bool scheduled = false;  // a flush is waiting for its turn
    bool appended = false;   // bytes were added since the flush last looked
    std::vector<char> pending;
    std::vector<char> inFlight;
    bool writing = false;
    boost::system::error_code error;
    std::vector<std::unique_ptr<Waiter>> waiters;
  };

  template <class Handler, class ConstBuffers>
  void Append(Handler handler, const ConstBuffers& buffers) {
    auto& state = *state_;
    const std::size_t bytes = boost::asio::buffer_size(buffers);
    if (state.error) {
      boost::asio::post(get_executor(), boost::beast::bind_front_handler(std::move(handler), state.error, 0));
      return;
    }
    const std::size_t old = state.pending.size();
    state.pending.resize(old + bytes);
    boost::asio::buffer_copy(boost::asio::buffer(state.pending.data() + old, bytes), buffers);
    state.appended = true;
    if (!state.writing) {
      Schedule(state_);
    }
    if (state.pending.size() + state.inFlight.size() > kHighWater) {
      state.waiters.push_back(std::make_unique<WaiterOf<Handler>>(std::move(handler), bytes, get_executor()));
      return;
    }
    boost::asio::post(get_executor(), boost::beast::bind_front_handler(std::move(handler), boost::system::error_code{}, bytes));
  }

  static void Schedule(const std::shared_ptr<State>& state) {
    if (state->scheduled) {
      return;
    }
    state->scheduled = true;
    state->appended = false;  // what is already there goes in any case
    boost::asio::post(state->executor, [state] { WaitForQuiet(state, 0); });
  }

  // Lets queued handlers add to the buffer until a round adds nothing.
  static void WaitForQuiet(const std::shared_ptr<State>& state, int round) {
    if (state->appended && round < kMaxRounds && state->pending.size() < kFlushBytes) {
      state->appended = false;
      boost::asio::post(state->executor, [state, round] { WaitForQuiet(state, round + 1); });
      return;
    }
    state->scheduled = false;
    state->appended = false;
    Flush(state);
  }

  static void Flush(const std::shared_ptr<State>& state) {
    if (!state->next || state->pending.empty()) {
      state->writing = false;
      ReleaseWaiters(*state, {});
      return;
    }
    state->writing = true;
    state->inFlight.swap(state->pending);
    state->pending.clear();
    boost::asio::async_write(*state->next, boost::asio::buffer(state->inFlight),
                             [state](const boost::system::error_code& ec, std::size_t) {
                               state->inFlight.clear();
                               if (ec) {
                                 state->error = ec;
                                 state->writing = false;
                                 state->pending.clear();
                                 ReleaseWaiters(*state, ec);
                                 return;
                               }
                               state->writing = false;
                               if (state->pending.size() <= kHighWater) {
                                 ReleaseWaiters(*state, {});
                               }
                               if (!state->pending.empty()) {
                                 Schedule(state);
                               }
                             });
  }

  static void ReleaseWaiters(State& state, const boost::system::error_code& ec) {
    auto waiters = std::move(state.waiters);
    state.waiters.clear();
    for (auto& waiter : waiters) {
      waiter->Complete(ec);
    }
  }

  NextLayer next_;
  std::shared_ptr<State> state_;
};

// Closing the websocket tears down the layer below; what is gathered has
// been written by then (the close handshake waits for the peer's answer).
template <class NextLayer>
void teardown(boost::beast::role_type role, CoalescingStream<NextLayer>& stream, boost::system::error_code& ec) {
  using boost::beast::websocket::teardown;
  teardown(role, stream.next_layer(), ec);
}

template <class NextLayer, class Handler>
void async_teardown(boost::beast::role_type role, CoalescingStream<NextLayer>& stream, Handler&& handler) {
  using boost::beast::websocket::async_teardown;
  async_teardown(role, stream.next_layer(), std::forward<Handler>(handler));
}

}  // namespace net::detail
