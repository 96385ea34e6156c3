#pragma once

#include "shapes/TAbstractAutoShape.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// A registered shape class: its name and how to create it.
struct TAutoShapeMapping {
    QString name;
    std::unique_ptr<TAbstractAutoShape> (*create)();
};

// Creates shapes by their class names, as label files store them. Names are looked up without
// regard to case, so that the spellings of older files and of the picker find the same class.
class TAutoShapeFactory {
public:
    // The program's factory, holding every shape class; built on first use.
    static TAutoShapeFactory& Instance();

    // Adds a class under its name. A name that is already registered keeps its first class;
    // the clash is reported through the user prompt.
    void Register(const TAutoShapeMapping& mapping);
    // A new shape of the named class. An unknown name is reported through the user prompt and
    // gives a TDefaultShape, so that a label still loads.
    std::unique_ptr<TAbstractAutoShape> CreateShape(const QString& name) const;
    bool IsRegistered(const QString& name) const { return Find(name) != nullptr; }
    // The registered names in the order of registration.
    QStringList Names() const;

private:
    const TAutoShapeMapping* Find(const QString& name) const;

    // In order of registration; keyed by the upper-case name.
    std::vector<std::pair<QString, TAutoShapeMapping>> mappings_;
};

// Registers every shape class of the program: the one table of shape classes.
void RegisterAutoShapes(TAutoShapeFactory& factory);
