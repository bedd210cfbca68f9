// The patient's photo in the form: choosing and removing it. The file itself
// is written or deleted when the patient is saved (ModuloPACGuardar.cpp).
#include "patients/ArchivosPaciente.h"
#include "patients/FormularioPAC.h"
#include "patients/ModuloPAC.h"

#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"

#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace patients
{

namespace
{

// Past Qt's allocation limit a picture is refused before it is read.
bool imagenDemasiadoGrande(QImageReader &lector)
{
    // The size is asked for before any pixel is decoded. A format that does not tell it gives an
    // invalid size, and the picture is then left for read() to judge.
    const QSize tam = lector.size();
    const int limiteMb = QImageReader::allocationLimit();
    // Four bytes are counted per pixel, in 64 bits so that large sides cannot overflow. With a
    // limit of 256, 10000 x 8000 needs 320,000,000 bytes against 268,435,456 and is refused; 8000
    // x 8000 needs 256,000,000 and passes. A limit of 0 means none.
    return limiteMb > 0 && tam.isValid() &&
           qint64(tam.width()) * tam.height() * 4 > qint64(limiteMb) * 1024 * 1024;
}

const char *const kFiltroImagenes = "Todas las imágenes (*.jpg *.jpeg *.bmp *.gif);;"
                                    "Formato de intercambio de archivos JPEG (*.jpg *.jpeg);;"
                                    "Mapa de bits de Windows (*.bmp);;"
                                    "Formato de intercambio de gráficos (*.gif)";

} // namespace

void ModuloPAC::conectarFoto()
{
    FormularioPAC *f = m_form;
    connect(f->fotoAgregar(), &QPushButton::clicked, this,
            &ModuloPAC::ModuloPAC_Form_ItemImageBotonAdd_Click);
    connect(f->fotoQuitar(), &QPushButton::clicked, this,
            &ModuloPAC::ModuloPAC_Form_ItemImageBotonDel_Click);
    f->foto()->installEventFilter(this);
    f->fotoFondo()->installEventFilter(this);
}

// Only an empty setting is refused; whether the folder exists is not tested. As it shows a
// message, callers put it last among their conditions.
bool ModuloPAC::hayCarpetaArchivo()
{
    if (!data::sesion().ZUVGLvCarpetaArchivo.isEmpty())
        return true;
    ui::Mensajes::informar(ventana(),
                           "La operación que intenta realizar no podrá ser realizada. No se "
                           "tiene acceso a la carpeta 'Archivo' del computador principal.",
                           ui::IconoMensaje::Informacion);
    return false;
}

void ModuloPAC::ModuloPAC_Form_ItemImageBotonAdd_Click()
{
    FormularioPAC *f = formulario();
    // Open menus and lists are closed before the conditions are tested, so they go away even when
    // no photo can be taken.
    if (core::ventanaAPP().ZUVLCvVisibleMenuLista() != 0)
        core::ventanaAPP().proAPP_proMenuListaCERRAR();
    f->listas()->hide();
    // Only a form being filled in takes a photo, whichever road asks.
    if (m_proceso == 0 || !puedeGuardar() || !hayCarpetaArchivo())
        return;
    const QString ruta =
        ui::plataforma().elegirArchivo(ventana(), QStringLiteral("Insertar imagen"), QString(),
                                       QString::fromUtf8(kFiltroImagenes));
    if (ruta.isEmpty())
        return;
    // A pipe or a device named like a picture would hold the window: only a
    // regular file is read.
    if (!QFileInfo(ruta).isFile()) {
        ui::Mensajes::informar(ventana(),
                               "El archivo escogido no es una imagen que se pueda mostrar",
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    QImageReader lector(ruta);
    // The content decides the format, not the extension, so a picture with the wrong ending still
    // loads. It has to be set before the size check, which already makes the reader look at the
    // file.
    lector.setDecideFormatFromContent(true);
    if (imagenDemasiadoGrande(lector)) {
        ui::Mensajes::informar(ventana(), "La imagen escogida es demasiado grande para mostrarla",
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    const QImage imagen = lector.read();
    if (imagen.isNull()) {
        // Picture, tag and mark stay as they were.
        ui::Mensajes::informar(ventana(),
                               "El archivo escogido no es una imagen que se pueda mostrar",
                               ui::IconoMensaje::Exclamacion);
        return;
    }
    // Only the picture on screen is scaled: 1200 x 800 in a 150 x 150 frame is shown as 150 x 100.
    f->foto()->setPixmap(QPixmap::fromImage(imagen).scaled(
        f->fotoFondo()->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    // The save takes the photo's path from this tag, so it must change together with the picture.
    FormularioPAC::ponerTag(f->foto(), ruta);
    f->foto()->show();
    f->fotoQuitar()->setEnabled(true);
    ZUVPACvFormImagenCambios = true;
    // The form is marked as changed only once; later changes find m_cambios already set.
    if (!m_cambios && m_proceso != 0)
        proPAC_FormDatos_Cambios(true);
}

void ModuloPAC::ModuloPAC_Form_ItemImageBotonDel_Click()
{
    FormularioPAC *f = formulario();
    // The archive folder is not asked for here, because removing touches only the form and no
    // file.
    if (m_proceso == 0 || !puedeGuardar())
        return;
    f->foto()->clear();
    // The empty tag is how the save learns that the patient has no photo.
    FormularioPAC::ponerTag(f->foto(), QString());
    f->foto()->hide();
    ZUVPACvFormImagenCambios = true;
    if (!m_cambios && m_proceso != 0)
        proPAC_FormDatos_Cambios(true);
}

} // namespace patients
