// A contact sheet of every generated picture, for people to look at (written outside the data tree).
#ifndef DATAGEN_PICTURES_CONTACT_H
#define DATAGEN_PICTURES_CONTACT_H

#include <string>

#include "tools/datagen/datagen.h"

namespace datagen {

// Writes one PNG with a labelled thumbnail of every picture, font and ground picture found in the data
// tree; skipped when `file` is newer than the tree's stamps. Returns false if it cannot be written.
bool write_contact_sheet(const Context& ctx, const std::string& file);

}  // namespace datagen

#endif
