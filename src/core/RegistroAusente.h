#pragma once

#include <QString>

class QWidget;

namespace core
{

// A record a window showed, or was about to show, that is no longer stored as
// it was: another workstation deleted it, or changed the key it was read by,
// meanwhile. Every window that finds so comes back to a clean state and tells
// the user with this one text; `registro` names the record as the user knows
// it ("el paciente 'Ana Ruiz'").
QString textoRegistroAusente(const QString &registro);
void avisarRegistroAusente(QWidget *ventana, const QString &registro);

} // namespace core
