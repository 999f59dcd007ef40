/*
 * Looks a name up among the embedded resources, decodes what it finds and keeps each success in a
 * cache, one per loader, so later requests get the same object. Cache keys ignore ASCII case. A
 * failed lookup or decode is not remembered, so the next request tries again.
 */
#include "ui/windows/Images.h"

#include "base/Resources.h"

#include <map>
#include <string>

namespace winlite {
namespace {

std::string Key(std::string_view name)
{
    std::string key(name);
    for (char& ch : key) {
        if (ch >= 'a' && ch <= 'z')
            ch = static_cast<char>(ch - 'a' + 'A');
    }
    return key;
}

}  // namespace

std::shared_ptr<const paint::Bitmap> LoadBitmapResource(std::string_view name)
{
    // The cache holds a reference of its own, so a bitmap outlives the callers that drop theirs.
    static std::map<std::string, std::shared_ptr<const paint::Bitmap>> cache;
    const std::string key = Key(name);
    if (auto it = cache.find(key); it != cache.end())
        return it->second;
    std::shared_ptr<const paint::Bitmap> bitmap;
    if (auto bytes = FindResource(name)) {
        if (auto decoded = paint::Bitmap::FromBmp(*bytes))
            bitmap = std::make_shared<const paint::Bitmap>(std::move(*decoded));
    }
    if (bitmap)
        cache.emplace(key, bitmap);
    return bitmap;
}

HICON LoadIconResource(std::string_view name)
{
    static std::map<std::string, std::unique_ptr<Icon>> cache;
    const std::string key = Key(name);
    if (auto it = cache.find(key); it != cache.end())
        return it->second.get();
    auto bytes = FindResource(name);
    if (!bytes)
        return nullptr;
    auto decoded = paint::Bitmap::FromIco(*bytes, 32);
    if (!decoded)
        return nullptr;
    auto icon = std::make_unique<Icon>(std::move(*decoded));
    // Taken before the move empties `icon`; the map then owns the object this handle points to.
    HICON handle = icon.get();
    cache.emplace(key, std::move(icon));
    return handle;
}

}  // namespace winlite
