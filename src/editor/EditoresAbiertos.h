#pragma once

#include "core/Servicios.h"

#include <QPointer>
#include <QVector>

namespace editor
{

class APLwDocumentos;

// The record-entry windows as the main window reaches them: each opening
// builds a new window, starts it and shows it modeless; the windows still
// open are asked, in the order they opened, before the program ends.
class EditoresAbiertos : public core::EditorDocumentos
{
public:
    bool proFormUI_Inicializar(const core::ParametrosEditor &p) override;
    bool confirmarCierreEditores() override;
    void cerrarEditoresComoPendientes() override;

    // The windows open now, oldest first.
    QVector<APLwDocumentos *> abiertos() const;

private:
    QVector<QPointer<APLwDocumentos>> m_ventanas;
};

} // namespace editor
