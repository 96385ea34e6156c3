/*
 * Keeps the program's shape classes in registration order and creates shapes from them by name,
 * matching names without regard to case through upper-case keys; the single instance is filled
 * once by RegisterAutoShapes.
 */
#include "shapes/TAutoShapeFactory.h"

#include "platform/UserPrompt.h"
#include "shapes/TDefaultShape.h"

TAutoShapeFactory& TAutoShapeFactory::Instance() {
    // Filled on first use from the one table of shape classes; freed at program end.
    static TAutoShapeFactory factory = [] {
        TAutoShapeFactory f;
        RegisterAutoShapes(f);
        return f;
    }();
    return factory;
}

void TAutoShapeFactory::Register(const TAutoShapeMapping& mapping) {
    if (Find(mapping.name)) {
        UserPrompt().ShowMessage(MessageType::Information,
                                 QStringLiteral("Doppelter ShapeName registriert: <") + mapping.name + u'>');
        return;
    }
    // The upper-case key is stored beside the mapping, whose name keeps its own spelling.
    mappings_.emplace_back(mapping.name.toUpper(), mapping);
}

const TAutoShapeMapping* TAutoShapeFactory::Find(const QString& name) const {
    const QString key = name.toUpper();
    // A linear scan; Register keeps the keys unique, so at most one entry matches.
    for (const auto& [upper, mapping] : mappings_)
        if (upper == key) return &mapping;
    return nullptr;
}

std::unique_ptr<TAbstractAutoShape> TAutoShapeFactory::CreateShape(const QString& name) const {
    if (const TAutoShapeMapping* mapping = Find(name)) return mapping->create();
    UserPrompt().ShowMessage(MessageType::Information, QStringLiteral("AutoShape ist nicht registriert: ") + name);
    return std::make_unique<TDefaultShape>();
}

QStringList TAutoShapeFactory::Names() const {
    QStringList names;
    // Gives each registered spelling, not the upper-case key.
    for (const auto& entry : mappings_)
        names << entry.second.name;
    return names;
}
