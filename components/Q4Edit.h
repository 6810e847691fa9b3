#pragma once
// The single-line edit of the Q4Edit unit: the transparent edit of TranComp.h under the
// unit's own class name, so that forms made with either name behave alike.

#include "components/TranComp.h"
#include "components/qbtExport.h"

class QBT_EXPORT TQ4Edit : public TTransEdit {
    Q_OBJECT
public:
    using TTransEdit::TTransEdit;
};
