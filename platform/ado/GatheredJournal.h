#pragma once

// The file system layer the embedded engine opens its databases through: the
// library's own, but for the write-ahead journal, whose writes of one commit
// go to the file as one write. Internal to the database layer.
namespace ado::detail {

// The name of that layer, registered on first use (null when it could not
// be: the library's own layer serves then).
const char* GatheredJournalLayer();

}  // namespace ado::detail
