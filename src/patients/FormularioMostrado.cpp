/*
 * Copies what the form's controls show at this moment into one returned value.
 */
#include "patients/FormularioPAC.h"
#include "patients/ModuloPAC.h"

#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

namespace patients
{

core::FormularioPaciente ModuloPAC::formularioMostrado()
{
    core::FormularioPaciente f;
    // Without a form the caller gets an untouched default value.
    if (!m_form)
        return f;
    f.nombre = m_form->encabezado()->text();
    for (int n = 1; n <= FormularioPAC::kTextos; ++n)
        f.textos.insert(n, m_form->texto(n));
    for (int n = 1; n <= FormularioPAC::kListas; ++n)
        f.listas.insert(n, m_form->textoLista(n));
    f.edad = m_form->edad()->text();
    // FotoPAC scaled this pixmap to the photo area, so it is not full size.
    const QPixmap foto = m_form->foto()->pixmap();
    if (!foto.isNull())
        f.foto = foto.toImage();
    return f;
}

} // namespace patients
