#include "patients/ConstantesPAC.h"
#include "patients/ModuloPAC.h"

#include "core/ErrorRegistro.h"
#include "core/PacienteGuardado.h"
#include "core/Regional.h"
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/TextoFecha.h"
#include "data/Sesion.h"
#include "data/TextoArchivo.h"
#include "patients/FormularioPAC.h"
#include "patients/RegistroPaciente.h"
#include "patients/RepositorioPacientes.h"
#include "ui/BotonPlano.h"

#include <QLabel>
#include <QLineEdit>
#include <QSqlRecord>

// Showing a stored patient in the form: the row, the photo and the
// attachments of the current patient.

namespace patients
{

namespace
{

QString texto(const QSqlRecord &fila, const char *columna)
{
    return textoLeido(fila.value(QString::fromUtf8(columna)));
}

bool nulo(const QSqlRecord &fila, const char *columna)
{
    return fila.isNull(QString::fromUtf8(columna));
}

} // namespace

bool ModuloPAC::proPAC_FormDatos_Mostrar(const QString &columna, const QString &valor)
{
    if (valor.isEmpty())
        return true;
    if (m_mostrando) {
        // Asked from inside the running show (a message box of it): the
        // last such request runs once the running one is done.
        m_pendienteColumna = columna;
        m_pendienteValor = valor;
        return true;
    }
    m_mostrando = true;
    // The answer is about the patient this caller asked for; a show that
    // waited on it belongs to another caller, and settles its own patient.
    const bool hallado = mostrar(columna, valor);
    while (!m_pendienteValor.isEmpty()) {
        const QString c = m_pendienteColumna;
        const QString v = m_pendienteValor;
        m_pendienteColumna.clear();
        m_pendienteValor.clear();
        mostrar(c, v);
    }
    m_mostrando = false;
    return hallado;
}

bool ModuloPAC::mostrar(const QString &columna, const QString &valor)
{
    const data::Sesion &s = data::sesion();
    FormularioPAC *f = formulario();
    const RepositorioPacientes repositorio(s.ZUVGLvConexionDatos);
    if (!RepositorioPacientes::columnaDeBusqueda(columna)) {
        // Refused before any statement is built: the form stays as it is.
        core::proErrorRegistrar(repositorio.buscar(columna, valor).error, kModulo,
                                "proPAC_FormDatos_Mostrar", ventana(), true);
        return true;
    }

    const data::ResultadoBd r = repositorio.buscar(columna, valor);
    // The current patient is shown by its name; the row of that name is it
    // only while it still carries its history number too.
    const bool otroNumero = r.ok && !r.vacio() && columna == QLatin1String("Nombre") &&
                            valor == s.ZUVGLvPacienteNombre &&
                            !core::esPaciente(r.filas.first(), s.ZUVGLvPacienteNoHistoria, valor);
    if (!r.ok || r.vacio() || otroNumero) {
        // Nothing stored is shown: the form holds no patient and nothing to
        // save, whatever it held before (emptying it counts as no change).
        quedarSinPaciente();
        m_proceso = 0;
        if (!r.ok) {
            core::proErrorRegistrar(r.error, kModulo, "proPAC_FormDatos_Mostrar", ventana(), true);
            return true;
        }
        // The patient shown is the current one, and it is gone: nobody is
        // current any more, and the user is told before anything else runs.
        pacienteAusente(s.ZUVGLvPacienteNoHistoria,
                        s.ZUVGLvPacienteNombre.isEmpty() ? valor : s.ZUVGLvPacienteNombre);
        return false;
    }
    proPAC_FormDatos_Limpiar();
    m_proceso = 2;
    f->boton(2)->setEnabled(s.ZUVGLvPermisoPacientesEliminar);
    f->boton(3)->setEnabled(s.ZUVGLvPermisoPacientesImprimir);
    f->guardar()->setEnabled(s.ZUVGLvPermisoPacientesEditar);
    proPAC_FormDatos_Habilitar(!s.ZUVGLvPermisoPacientesEditar);
    f->botonAdjuntos(1)->setEnabled(s.ZUVGLvPermisoAdjuntosCrear);
    f->botonAdjuntos(2)->setEnabled(s.ZUVGLvPermisoAdjuntosCrear);
    const QSqlRecord &fila = r.filas.first();
    llenar(fila);
    m_foto.mostrarGuardada(fila.value(QStringLiteral("Imagen")));
    // The filling went through the items' change handling; what is shown is stored.
    proPAC_FormDatos_Cambios(false);
    if (!s.ZUVGLvPacienteNoHistoria.isEmpty())
        m_adjuntos.listar();
    return true;
}

data::FilaRetenida ModuloPAC::filaMostrada() const
{
    const FormularioPAC *f = m_form;
    if (!f)
        return data::FilaRetenida(QStringLiteral("Pacientes"));
    return RepositorioPacientes::filaMostrada(FormularioPAC::tag(f->itemTexto(1)),
                                              FormularioPAC::tag(f->itemTexto(2)),
                                              FormularioPAC::tag(f->encabezado()));
}

bool ModuloPAC::filaSigue()
{
    const data::Sesion &s = data::sesion();
    data::Conexion c(s.ZUVGLvConexionDatos);
    if (!c.abierta())
        return true;
    const data::ResultadoBd r = filaMostrada().leer(c, QStringLiteral("NoHistoria"));
    if (!r.ok || !r.vacio())
        return true;
    pacienteAusente(s.ZUVGLvPacienteNoHistoria, s.ZUVGLvPacienteNombre);
    return false;
}

void ModuloPAC::pacienteAusente(const QString noHistoria, const QString nombre)
{
    const data::Sesion &s = data::sesion();
    // What was typed is never dropped without asking: a form holding changes
    // stays until it is left, and leaving it finds the patient gone again.
    if (!m_cambios && s.ZUVGLvPacienteNoHistoria == noHistoria &&
        s.ZUVGLvPacienteNombre == nombre) {
        quedarSinPaciente();
        m_proceso = 0;
        core::ventanaAPP().proAPP_proPacienteLIMPIAR();
    }
    core::avisarRegistroAusente(ventana(), "el paciente '" + data::Texto::recortado(nombre) + "'");
}

void ModuloPAC::llenar(const QSqlRecord &fila)
{
    FormularioPAC *f = m_form;
    // The text before the tag: changing an item's text may clear or copy tags.
    f->ponerTexto(1, texto(fila, "NoHistoria"));
    FormularioPAC::ponerTag(f->itemTexto(1), texto(fila, "NoHistoria"));
    f->ponerTextoLista(1, texto(fila, "Identificacion"));
    f->ponerTexto(2, texto(fila, "NoIdentificacion"));
    FormularioPAC::ponerTag(f->itemTexto(2), texto(fila, "NoIdentificacion"));
    // The name as stored keys the row when both numbers are empty.
    FormularioPAC::ponerTag(f->encabezado(), texto(fila, "Nombre"));
    f->ponerTexto(3, texto(fila, "PrimerNombre"));
    f->ponerTexto(4, texto(fila, "SegundoNombre"));
    f->ponerTexto(5, texto(fila, "PrimerApellido"));
    f->ponerTexto(6, texto(fila, "SegundoApellido"));
    f->ponerTextoLista(2, texto(fila, "Genero"));
    f->ponerTextoLista(3, texto(fila, "EstadoCivil"));

    const QDate nacimiento =
        core::Regional::leerFechaGuardada(fila.value(QStringLiteral("FechaNacimiento")));
    f->ponerTexto(7, nacimiento.isValid() ? core::Regional::textoFecha(nacimiento) : QString());
    f->edad()->setText(nacimiento.isValid() ? core::funEdadTexto(nacimiento) : QString());

    f->ponerTextoLista(4, texto(fila, "LugarNacimiento"));
    // A stored occupation or residence city is a picked value: read-only
    // until it is picked again.
    const bool conOcupacion = !nulo(fila, "Ocupacion");
    f->ponerTextoLista(5, texto(fila, "Ocupacion"));
    FormularioPAC::ponerTag(f->itemLista(5), texto(fila, "Ocupacion"));
    f->itemLista(5)->setReadOnly(conOcupacion);

    f->ponerTextoLista(6, texto(fila, "Remitido"));
    f->ponerTextoLista(7, texto(fila, "Contacto"));
    const char *telefonos[] = {"Telefono",     "TelefonoOficina", "TelefonoMovil",
                               "TelefonoOtro", "CorreoE",         "Direccion"};
    for (int n = 8; n <= 13; ++n)
        f->ponerTexto(n, texto(fila, telefonos[n - 8]));

    const bool conResidencia = !nulo(fila, "LugarResidencia");
    f->ponerTextoLista(8, texto(fila, "LugarResidencia"));
    FormularioPAC::ponerTag(f->itemLista(8),
                            conResidencia ? texto(fila, "CodigoResidencia") : QString());
    f->itemLista(8)->setReadOnly(conResidencia);

    const char *listas[] = {
        "Zona",        "Responsable",         "ResponsableParentesco", "ResponsableTelefono",
        "Acompañante", "AcompañanteTelefono", "NombreMadre",           "NombrePadre",
        "Entidad",     "Vinculacion"};
    for (int n = 9; n <= 18; ++n)
        f->ponerTextoLista(n, texto(fila, listas[n - 9]));
    f->ponerTexto(14, texto(fila, "NoAfiliacion"));
    f->ponerTextoLista(19, texto(fila, "EPS"));
    f->ponerTextoLista(20, texto(fila, "EPSVinculacion"));
    f->ponerTexto(15, texto(fila, "Notas"));
    f->ponerTexto(16, texto(fila, "NotasPrivadas"));
}

} // namespace patients
