#pragma once

#include "core/VentanaSecundaria.h"

namespace ui
{
class BotonPlano;
}

namespace editor
{

// The save confirmation (window code 12): a stored entry cannot be changed
// afterwards, so the store asks first. Its only answer is the session's
// `ZUVGLvDialogoAceptado`: True from "Sí, guardar documento", False from
// "Cancelar"; the close box, Esc and Ctrl+Q leave it as it was.
class APLwDocumentosGuardar : public core::VentanaSecundaria
{
    Q_OBJECT

public:
    explicit APLwDocumentosGuardar(QWidget *padre = nullptr);
    // Makes it the launcher's window code 12; called once at start-up.
    static void registrar();

private:
    ui::BotonPlano *BotonGuardar = nullptr;
    ui::BotonPlano *BotonFirmaQuitar = nullptr;
};

} // namespace editor
