#pragma once

// The word the editor's texts use for what it makes.
inline constexpr const char* SDocumentWord = "Document";
