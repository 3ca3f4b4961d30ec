// Placeholder until the real tests land: every public header compiles alone.
#include "net/Ack.h"
#include "net/Backoff.h"
#include "net/ClientOptions.h"
#include "net/EngineIoPacket.h"
#include "net/HttpGet.h"
#include "net/ServerOptions.h"
#include "net/SocketIoClient.h"
#include "net/SocketIoPacket.h"
#include "net/SocketIoServer.h"
#include "net/Url.h"

#include <gtest/gtest.h>

// In the text, 2 is the Socket.IO event type, 17 the acknowledgement id, and the array holds the
// event name before its arguments. Decoding must give back both the name and the id.
TEST(NetHeaders, EventPacketRoundTrips) {
  const std::string text = net::SocketIoPacket::EncodeEvent("res", {nlohmann::json("x")}, 17);
  EXPECT_EQ(text, R"(217["res","x"])");
  auto packet = net::SocketIoPacket::Decode(text);
  ASSERT_TRUE(packet);
  EXPECT_EQ(packet->EventName(), "res");
  EXPECT_EQ(*packet->id, 17u);
}
