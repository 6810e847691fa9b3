/*
 * Offers two transition names and a matcher that returns the listed name asciiSameText finds equal
 * to a stored one, or the first name, "Fade", when none matches.
 */
#include "app/forms/SlideTransitions.h"

#include "platform/ui/Text.h"

#include <QWidget>

namespace zv::app {

TransitionNames SlideTransitionNames(QWidget&)
{
    const QStringList names = {QStringLiteral("Fade"), QStringLiteral("Uneven shred from bottom and vert middle")};
    return {names, [names](const QString& stored) {
                for (const QString& name : names)
                    if (zv::ui::asciiSameText(name, stored))
                        return name;
                return names.first();
            }};
}

} // namespace zv::app
