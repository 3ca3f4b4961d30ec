#pragma once
// Marks a fruit that a blade has cut: a fruit is cut once, however often a
// blade meets it afterwards. The mark lives and dies with its fruit.

#include "engine/Component.h"

namespace Kalvex {

class CutMark : public engine::Component {};

}  // namespace Kalvex
