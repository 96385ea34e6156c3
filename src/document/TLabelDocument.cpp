#include "document/TLabelDocument.h"

#include "base/TLocalizer.h"

TLabelDocument::TLabelDocument() {
    AddDesign(NewDesignName());
}

TEinzelEtikett& TLabelDocument::AddDesign(const QString& name) {
    designs_.push_back(std::make_unique<TEinzelEtikett>(name));
    return *designs_.back();
}

QString TLabelDocument::NewDesignName() const {
    const QString base = LocText(QStringLiteral("IDS_CHILDMSG1")) + u' ';
    for (int n = 1;; ++n) {
        const QString name = base + QString::number(n);
        bool used = false;
        for (const auto& design : designs_)
            used = used || design->Name() == name;
        if (!used) return name;
    }
}
