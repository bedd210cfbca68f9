// The patient's photo in the form: choosing and removing it. The file itself
// is written or deleted when the patient is saved (ModuloPACGuardar.cpp).
#include "patients/FotoPAC.h"

#include "patients/ArchivosPaciente.h"
#include "patients/ContextoPAC.h"
#include "patients/FormularioPAC.h"
#include "patients/RegistroPaciente.h"

#include "core/LecturaImagen.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/Iconos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"

#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QPixmap>
#include <QVariant>

namespace patients
{

bool hayCarpetaArchivo(QWidget *ventana)
{
    if (!data::sesion().ZUVGLvCarpetaArchivo.isEmpty())
        return true;
    ui::Mensajes::informar(ventana,
                           "La operación que intenta realizar no podrá ser realizada. No se "
                           "tiene acceso a la carpeta 'Archivo' del computador principal.",
                           ui::IconoMensaje::Informacion);
    return false;
}

FotoPAC::FotoPAC(ContextoPAC &contexto) : m_contexto(contexto) {}

void FotoPAC::iniciar()
{
    FormularioPAC *f = m_contexto.formulario();
    ui::Iconos::manoEn(f->foto());
    ui::Iconos::manoEn(f->fotoFondo());
}

void FotoPAC::conectar()
{
    FormularioPAC *f = m_contexto.formulario();
    m_form = f;
    connect(f, &FormularioPAC::desmontando, this, [this] { m_form = nullptr; });
    connect(f->fotoAgregar(), &QPushButton::clicked, this, &FotoPAC::elegir);
    connect(f->fotoQuitar(), &QPushButton::clicked, this, &FotoPAC::quitar);
    f->foto()->installEventFilter(this);
    f->fotoFondo()->installEventFilter(this);
}

bool FotoPAC::eventFilter(QObject *objeto, QEvent *evento)
{
    // Installed on the photo and its background only.
    if (evento->type() == QEvent::MouseButtonPress && m_form && m_form->fotoAgregar()->isEnabled())
        elegir();
    return QObject::eventFilter(objeto, evento);
}

void FotoPAC::elegir()
{
    FormularioPAC *f = m_contexto.formulario();
    if (core::ventanaAPP().ZUVLCvVisibleMenuLista() != 0)
        core::ventanaAPP().proAPP_proMenuListaCERRAR();
    f->listas()->hide();
    // Only a form being filled in takes a photo, whichever road asks.
    QWidget *v = m_contexto.ventana();
    if (m_contexto.ZUVPACvFormDatosProceso() == 0 || !m_contexto.puedeGuardar() ||
        !hayCarpetaArchivo(v))
        return;
    // The picture goes into the form the dialog was opened on, or nowhere;
    // the same patient shown again meanwhile is that form.
    const FormularioEnPantalla antes = m_contexto.formularioEnPantalla();
    const QString ruta = ui::plataforma().elegirArchivo(
        v, QStringLiteral("Insertar imagen"), QString(), QString::fromUtf8(ui::kFiltroImagenes));
    if (ruta.isEmpty())
        return;
    if (!m_contexto.formularioEnPantalla().mismo(antes)) {
        avisarOtroPaciente(v, QStringLiteral("poner la imagen"));
        return;
    }
    // A file the user chose; refused, picture, tag and mark stay as they were.
    // Read once: what is shown is what saving stores, whatever the file
    // becomes meanwhile.
    const core::LecturaImagen l = core::tomarImagen(v, ruta, data::Lectura::Enlace::Seguir);
    if (l.imagen.isNull())
        return;
    m_datos = l.datos;
    f->foto()->setPixmap(QPixmap::fromImage(l.imagen).scaled(
        f->fotoFondo()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    FormularioPAC::ponerTag(f->foto(), ruta);
    f->foto()->show();
    f->fotoQuitar()->setEnabled(true);
    m_cambios = true;
    m_contexto.editado();
}

void FotoPAC::quitar()
{
    if (m_contexto.ZUVPACvFormDatosProceso() == 0 || !m_contexto.puedeGuardar())
        return;
    FormularioPAC *f = m_contexto.formulario();
    f->foto()->clear();
    FormularioPAC::ponerTag(f->foto(), QString());
    f->foto()->hide();
    m_datos.clear();
    m_cambios = true;
    m_contexto.editado();
}

void FotoPAC::limpiar()
{
    FormularioPAC *f = m_contexto.formulario();
    m_cambios = false;
    f->foto()->clear();
    FormularioPAC::ponerTag(f->foto(), QString());
    f->foto()->hide();
    m_imagenGuardada.clear();
    m_datos.clear();
}

void FotoPAC::mostrarGuardada(const QVariant &imagen)
{
    FormularioPAC *f = m_contexto.formulario();
    const data::Sesion &s = data::sesion();
    if (imagen.isNull()) {
        f->fotoQuitar()->setEnabled(false);
        return;
    }
    // Every step may fail on its own (a missing or unreadable file): the
    // photo area then stays empty while the tag keeps the path.
    const QString nombre = imagen.toString();
    m_imagenGuardada = nombre;
    const QString ruta = s.ZUVGLvCarpetaArchivo + nombre;
    // Read by content: the name's ending does not tell the format.
    const QString dentro = archivos::rutaDentro(s.ZUVGLvCarpetaArchivo, nombre);
    const QImage foto = dentro.isEmpty()
                            ? QImage()
                            : core::leerImagen(dentro, data::Lectura::Enlace::Compartida).imagen;
    if (!foto.isNull())
        f->foto()->setPixmap(QPixmap::fromImage(foto).scaled(
            f->fotoFondo()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    FormularioPAC::ponerTag(f->foto(), ruta);
    f->foto()->show();
    f->fotoQuitar()->setEnabled(s.ZUVGLvPermisoPacientesEditar);
}

PlanFoto FotoPAC::planear(int proceso, const QString &foto, bool cambios, const QString &guardada,
                          const QString &noHistoria)
{
    PlanFoto p;
    p.origen = foto;
    p.nombreNuevo = nombreFoto(noHistoria);
    const bool numeroCambiado = proceso == 2 && !guardada.isEmpty() && guardada != p.nombreNuevo;
    if (numeroCambiado && !cambios && !QFileInfo(p.origen).isFile())
        p.origen.clear(); // a stored photo whose file is gone has nothing to move
    p.conImagen = cambios || numeroCambiado;
    p.escribir = p.conImagen && !p.origen.isEmpty();
    if (p.conImagen && guardada != (p.origen.isEmpty() ? QString() : p.nombreNuevo))
        p.borrar = guardada;
    return p;
}

} // namespace patients
