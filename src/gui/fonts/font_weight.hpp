// The weights the interface draws text in.
#pragma once

namespace dovrelle {

// Regular for almost everything; bold for the few texts meant to stand out.
enum class FontWeight { regular, bold };

}  // namespace dovrelle
