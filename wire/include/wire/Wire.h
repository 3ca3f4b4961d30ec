#pragma once

// Everything a user of wire records needs: declaring records, writing and
// reading them, and the text helpers of the two games.

#include "wire/Box.h"
#include "wire/Free.h"
#include "wire/Guid.h"
#include "wire/JsonText.h"
#include "wire/NumberText.h"
#include "wire/ReadError.h"
#include "wire/ReadResult.h"
#include "wire/Reader.h"
#include "wire/Record.h"
#include "wire/UnixTime.h"
#include "wire/Writer.h"
