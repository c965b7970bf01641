// Smart fill: plausible random values for the editable fields, chosen by field key and name.
#pragma once

#include "core/document.hpp"
#include "gui/app/editor_app.hpp"

namespace dovrelle {

// Replaces the texts of the keys the buffers hold by random values; the counts of pages, words,
// characters, lines and paragraphs and every unrecognised key keep theirs. A custom property of a
// number, boolean or date type (as the document has it) gets a value of that type. No key is added
// or removed.
void fill_random_values(FieldTextMap& edit_buffers, const DocumentMetadata& document);

}  // namespace dovrelle
