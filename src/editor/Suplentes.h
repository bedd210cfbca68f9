#pragma once

#include "core/Servicios.h"

namespace editor
{

// The entry's recovery copies until the record-entry window keeps them: this
// version keeps none, so there is nothing to write or delete.
class RecuperacionSuplente : public core::RecuperacionDocumentos
{
public:
    bool proGeneral_Recuperar_Guardar(QWidget *ventana, int modo) override;
    void proGeneral_Recuperar_Eliminar(QWidget *ventana) override;
    bool conservaCopias() const override { return false; }
};

// The windows and services of this library that this version does not have
// yet; each registration goes when the real one is registered instead.
void registrarSuplentes();

} // namespace editor
