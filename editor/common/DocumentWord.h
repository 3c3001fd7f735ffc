#pragma once

namespace brevanto {

// The word the editor's texts use for what it makes.
inline constexpr const char* SDocumentWord = "Document";

} // namespace brevanto
