// Deleting the shown patient and printing the patient card.
#include "patients/ArchivosPaciente.h"
#include "patients/ConstantesPAC.h"
#include "patients/FormularioPAC.h"
#include "patients/ModuloPAC.h"
#include "patients/RepositorioPacientes.h"

#include "core/ErrorRegistro.h"
#include "core/PacienteGuardado.h"
#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "engine/Disenos.h"
#include "engine/MarcoImpresion.h"
#include "ui/BotonPlano.h"
#include "ui/Mensajes.h"

#include <QLabel>
#include <QLineEdit>

namespace patients
{

namespace
{

// The bands of the card that the module fills.
constexpr int kBandaEncabezado = 2;
constexpr int kBandaDetalle = 3;
constexpr int kBandaPie = 4;

} // namespace

void ModuloPAC::proPAC_FormDatos_Eliminar()
{
    FormularioPAC *f = formulario();
    data::Sesion &s = data::sesion();
    if (!s.ZUVGLvPermisoPacientesEliminar)
        return;
    // The row asked about is the one deleted, whoever is opened meanwhile,
    // and only while it is still that row: held by what it was read as, its
    // Clinara No. and Documento No. empty or not (rows made outside the
    // program may lack either).
    if (m_proceso != 2)
        return;
    const data::FilaRetenida fila = filaMostrada();
    const QString historia = s.ZUVGLvPacienteNoHistoria;
    const QString paciente = s.ZUVGLvPacienteNombre;
    if (!ui::Mensajes::preguntar(ventana(),
                                 "¿Está seguro de eliminar la información de '" +
                                     data::Texto::recortado(FormularioPAC::tag(f->encabezado())) +
                                     "'?",
                                 ui::IconoMensaje::Exclamacion))
        return;
    ui::BotonPlano *b = f->boton(2);
    b->setText(QStringLiteral("eliminando."));
    // Only the row goes: entries, attachments and the photo stay under the
    // number, which the checks keep any later patient from taking.
    const data::ResultadoBd r = RepositorioPacientes(s.ZUVGLvConexionDatos).eliminar(fila);
    if (!r.ok) {
        b->setText(QStringLiteral("Eliminar"));
        // Deleted, changed or replaced elsewhere meanwhile: nothing here was
        // deleted, and the user hears the one message.
        if (r.error.numero == data::Errores::kSinRegistroActual)
            pacienteAusente(historia, paciente);
        else
            core::proErrorRegistrar(r.error, kModulo, "proPAC_FormDatos_Eliminar", ventana(), true);
        return;
    }
    b->setText(QStringLiteral("actualizando..."));
    // The window leaves the patient only when it still shows the one
    // deleted: one opened while the question was up stays.
    if (m_proceso == 2 && filaMostrada() == fila)
        core::ventanaAPP().proAPP_proPacienteLIMPIAR();
    s.pedirRefresco(7);
    b->setText(QStringLiteral("Eliminar"));
}

void ModuloPAC::proPAC_FormDatos_Imprimir(bool vistaPrevia, bool dialogo)
{
    FormularioPAC *f = formulario();
    const data::Sesion &s = data::sesion();
    if (!s.ZUVGLvPermisoPacientesImprimir)
        return;
    if (s.ZUVGLvPacienteNoHistoria.isEmpty()) {
        ui::Mensajes::informar(ventana(),
                               "Upss, lo lamento. El paciente debe tener almenos 'Clinara No.' "
                               "para imprimir",
                               ui::IconoMensaje::Informacion);
        return;
    }
    // The stored row, with the form's photo, age and header text.
    const QString foto = FormularioPAC::tag(f->foto());
    const QString nacimiento = f->texto(7).trimmed();
    const QDate fecha = core::Regional::leerFecha(nacimiento);
    const QString edad =
        nacimiento.isEmpty() || !fecha.isValid() ? QString() : core::funEdadTexto(fecha);

    engine::Impresion i;
    i.reporte = engine::codigoPaciente;
    i.vistaPrevia = vistaPrevia;
    i.dialogo = dialogo;
    i.formulario = ventana();
    i.caption =
        QString::fromUtf8(ui::Mensajes::kTitulo) + QStringLiteral(" - ") + f->encabezado()->text();
    i.comando = QStringLiteral("Paciente");
    i.filtroColumna = QStringLiteral("NoHistoria");
    i.filtroValor = s.ZUVGLvPacienteNoHistoria;
    i.objeto = QString::fromLatin1(kModulo);
    i.rutina = QStringLiteral("proPAC_FormDatos_Imprimir");
    // The card is of the patient shown, as its row is read for it: one
    // deleted or changed meanwhile, or whose number went to another patient,
    // prints nothing.
    const QString historia = s.ZUVGLvPacienteNoHistoria;
    const QString paciente = s.ZUVGLvPacienteNombre;
    bool ausente = false;
    engine::imprimirInforme(i, [&](engine::Llenado &l) {
        if (!core::pacienteGuardado(s.ZUVGLvConexionDatos, historia, paciente)) {
            ausente = true;
            return false;
        }
        // A picture that cannot be read stays empty without a word.
        if (!foto.isEmpty() && archivos::esImagen(foto))
            l.ponerImagen(kBandaDetalle, QStringLiteral("EtiquetaImagen"), foto);
        if (!edad.isEmpty())
            l.ponerCaption(kBandaDetalle, QStringLiteral("EtiquetaEdad"), edad);
        if (archivos::esImagen(s.ZUVGLvInformesImagen))
            l.ponerImagen(kBandaEncabezado, QStringLiteral("EncabezadoImagen"),
                          s.ZUVGLvInformesImagen);
        l.ponerCaption(kBandaEncabezado, QStringLiteral("EncabezadoLinea1"),
                       s.ZUVGLvInformesLinea1);
        l.ponerCaption(kBandaEncabezado, QStringLiteral("EncabezadoLinea2"),
                       s.ZUVGLvInformesLinea2);
        l.ponerCaption(kBandaPie, QStringLiteral("PieLinea1"), s.ZUVGLvInformesLinea3);
        return true;
    });
    if (ausente)
        pacienteAusente(historia, paciente);
}

} // namespace patients
