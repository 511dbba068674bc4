#pragma once
#include <memory>
#include <string>
#include <vector>

class World;
class GameObject;

// Builds scenes and prefabs from JSON scene data. Bad data is refused whole: every error is
// collected (file, object path, field, reason) and nothing reaches the world.
class SceneLoader {
public:
    // Folder holding scenes/, prefabs/ and the other content.
    explicit SceneLoader(std::string content_dir);

    // Builds the scene in file (relative to the content folder, or absolute) into world.
    [[nodiscard]] bool Load(World& world, const std::string& file);
    // Builds a scene from JSON text; name stands for the file in messages.
    [[nodiscard]] bool LoadText(World& world, const std::string& text, const std::string& name);
    // Checks a scene without keeping it.
    [[nodiscard]] bool Check(const std::string& file);
    const std::vector<std::string>& Errors() const { return m_errors; }
    const std::string& ContentDir() const { return m_content_dir; }
    std::string Resolve(const std::string& file) const;
    // Another folder to look for prefabs in, after the content folder's prefabs/ (tests).
    void AddPrefabDir(std::string dir) { m_prefab_dirs.push_back(std::move(dir)); }
    // The prefab file for name, or "" when there is none.
    std::string PrefabFile(const std::string& name) const;

private:
    bool Build(World& world, const std::string& file, const std::string* text);

    std::string m_content_dir;
    std::vector<std::string> m_prefab_dirs;
    std::vector<std::string> m_errors;
};
