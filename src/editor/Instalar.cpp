#include "editor/Instalar.h"

#include "editor/APLwDocumentosGuardar.h"
#include "editor/APLwDocumentosPendientes.h"
#include "editor/EditoresAbiertos.h"
#include "editor/RecuperacionEditor.h"

namespace editor
{

void instalar()
{
    static EditoresAbiertos editores;
    core::registrar(&editores);
    core::registrar(&RecuperacionEditor::instancia());
    APLwDocumentosGuardar::registrar();
    DocumentosPendientes::registrar();
}

} // namespace editor
