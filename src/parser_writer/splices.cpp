#include "parser_writer/splices.hpp"

namespace dovrelle {

std::string apply_splices(std::string_view original, std::span<const Splice> splices) {
    std::string out;
    out.reserve(original.size());
    std::size_t copied = 0;
    for (const Splice& splice : splices) {
        out.append(original.substr(copied, splice.at - copied));
        out += splice.text;
        copied = splice.at + splice.length;
    }
    out.append(original.substr(copied));
    return out;
}

Splice open_empty_tag(const XmlEvent& tag, std::string_view content, std::string_view closing_name) {
    // The reader takes a tag whose inside ends with "/" for a self-closing one; attributes that end
    // in "/" themselves (as in "<a x//>") would keep the opened tag self-closing without a blank.
    const std::string_view open = tag.raw.substr(0, tag.raw.size() - 2);
    std::string text = open.ends_with('/') ? " >" : ">";
    text += content;
    text += "</";
    text += closing_name;
    text += '>';
    return Splice{tag.offset + open.size(), 2, std::move(text)};
}

}  // namespace dovrelle
