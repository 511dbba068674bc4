#include "Platform/Services/ScratchFolder.h"

#include <cstdlib>

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::error_code error;
    const std::filesystem::path temporary = std::filesystem::temp_directory_path(error);
    if (error)
        return;
    // mkdtemp fills in the six X's of its template and makes the folder owner-only.
    std::string pattern = (temporary / (prefix + "XXXXXX")).string();
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
}

ScratchFolder::~ScratchFolder() {
    std::error_code error;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, error);
}
