// Checking the patient form before it is stored, the text items' own checks,
// the focus looks and keys of the items, and storing the row.
#include "patients/ArchivosPaciente.h"
#include "patients/ConstantesPAC.h"
#include "patients/FormularioPAC.h"
#include "patients/ModuloPAC.h"
#include "patients/RepositorioPacientes.h"
#include "ui/Propiedades.h"

#include "core/ErrorRegistro.h"
#include "core/OfertaRepetido.h"
#include "core/Regional.h"
#include "core/TextoFecha.h"
#include "data/Errores.h"
#include "data/Sesion.h"
#include "ui/BotonPlano.h"
#include "ui/CursorEspera.h"
#include "ui/FocoCampos.h"
#include "ui/Mensajes.h"
#include "ui/Plataforma.h"
#include "ui/Rejilla.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>

namespace patients
{

namespace
{

const char *const kIndice = "indiceItem";

bool requerido(const QLabel *titulo)
{
    return ui::esRequerido(titulo);
}

} // namespace

// ---------------------------------------------------------------------------------
// Events of the items

void ModuloPAC::vigilarItems()
{
    FormularioPAC *f = m_form;
    for (int n = 1; n <= FormularioPAC::kTextos; ++n) {
        f->itemTexto(n)->setProperty(kIndice, n);
        f->itemTexto(n)->installEventFilter(this);
    }
    for (int n = 1; n <= FormularioPAC::kListas; ++n) {
        f->itemLista(n)->setProperty(kIndice, -n);
        f->itemLista(n)->installEventFilter(this);
    }
    f->edad()->installEventFilter(this);
}

bool ModuloPAC::eventFilter(QObject *objeto, QEvent *evento)
{
    FormularioPAC *f = m_form;
    if (!f)
        return QObject::eventFilter(objeto, evento);
    const QEvent::Type tipo = evento->type();

    if (objeto == f->edad()) {
        if (tipo == QEvent::MouseButtonPress)
            f->itemTexto(7)->setFocus();
        return false;
    }

    const int indice = objeto->property(kIndice).toInt();
    if (indice == 0)
        return QObject::eventFilter(objeto, evento);
    const int n = qAbs(indice);
    const bool lista = indice < 0;
    QFrame *borde = lista ? f->bordeLista(n) : f->bordeTexto(n);

    switch (tipo) {
    case QEvent::FocusIn: {
        if (core::ventanaAPP().ZUVLCvVisibleMenuLista() != 0)
            core::ventanaAPP().proAPP_proMenuListaCERRAR();
        if (auto *e = qobject_cast<QLineEdit *>(objeto); e && !e->isReadOnly()) {
            e->selectAll();
            // The press that gave the focus places the cursor after this.
            if (static_cast<QFocusEvent *>(evento)->reason() == Qt::MouseFocusReason)
                m_seleccionAlSoltar = e;
        }
        FormularioPAC::ponerColor(borde, kBordeFoco);
        if (lista)
            m_listas.dibujarBoton(n, true);
        break;
    }
    case QEvent::FocusOut: {
        // Moving into the item's own pick list is no leaving; into the one
        // another item has just opened is.
        if (lista && QApplication::focusWidget() == f->listasLista() && m_listas.itemAbierto() == n)
            break;
        if (lista)
            m_listas.dibujarBoton(n, false);
        // Switching to another window or opening a pop-up leaves the focus
        // in the item when the user comes back: nothing is checked then.
        const Qt::FocusReason razon = static_cast<QFocusEvent *>(evento)->reason();
        if (razon == Qt::ActiveWindowFocusReason || razon == Qt::PopupFocusReason)
            break;
        // Another item's refusal taking the focus back judges nothing here.
        auto *item = static_cast<QWidget *>(objeto);
        if (ui::juzgarAlSalir(item, evento, [this, lista, n] {
                return lista ? ModuloPAC_Form_ItemList_Validate(n)
                             : ModuloPAC_Form_ItemText_Validate(n);
            }) == ui::Salida::Rechazada) {
            ui::volverAlCampo(item);
            break;
        }
        FormularioPAC::ponerColor(borde, colores::kBorde);
        break;
    }
    case QEvent::KeyPress: {
        auto *k = static_cast<QKeyEvent *>(evento);
        if (lista)
            return ModuloPAC_Form_ItemList_KeyDown(n, k->key());
        if (n == 7 && !k->text().isEmpty()) {
            const QChar c = k->text().at(0);
            // Only digits and '/' are typed into the birth date; Tab, Backspace
            // and the other keys that type no character keep their work.
            if (c.isPrint() && !(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('/'))
                return true;
        }
        break;
    }
    case QEvent::MouseButtonRelease:
        if (objeto == m_seleccionAlSoltar) {
            QLineEdit *e = m_seleccionAlSoltar;
            m_seleccionAlSoltar.clear();
            if (!e->hasSelectedText())
                QTimer::singleShot(0, e, &QLineEdit::selectAll);
        }
        break;
    case QEvent::MouseButtonPress:
        if (lista && f->itemLista(n)->isReadOnly() && f->textoLista(n).isEmpty())
            ModuloPAC_Form_ItemListBoton_Click(n);
        break;
    case QEvent::MouseButtonDblClick:
        if (lista) {
            ModuloPAC_Form_ItemListBoton_Click(n);
            return true;
        }
        break;
    default:
        break;
    }
    return QObject::eventFilter(objeto, evento);
}

// ---------------------------------------------------------------------------------
// Checks

bool ModuloPAC::ModuloPAC_Form_ItemText_Validate(int n)
{
    FormularioPAC *f = formulario();
    if (n == 1 || n == 2) {
        QLineEdit *e = f->itemLinea(n);
        const QString t = e->text().trimmed();
        if (e->isReadOnly() || t.isEmpty() || m_proceso == 0)
            return true;
        // Both numbers are stored in capitals: "h1" is the "H1" that may exist.
        const QString mayusculas = t.toUpper();
        if (e->text() != mayusculas) {
            // Item 1 proposes itself as item 2 on every change; a number typed
            // into item 2 by hand stays.
            const QString segundo = f->texto(2);
            const bool copia = n == 1 && segundo == e->text();
            e->setText(mayusculas);
            if (n == 1 && !copia)
                f->ponerTexto(2, segundo);
        }
        const ui::CursorEspera espera;
        if (n == 1) {
            const QString motivo = historiaRechazada(mayusculas);
            if (!motivo.isEmpty()) {
                ui::Mensajes::informar(ventana(), motivo, ui::IconoMensaje::Exclamacion);
                return false;
            }
        }
        return proPAC_FormDatos_ValidarRepetidos(
            n == 1 ? QStringLiteral("NoHistoria") : QStringLiteral("NoIdentificacion"), mayusculas);
    }
    if (n == 7) {
        const QString t = f->texto(7).trimmed();
        if (t.isEmpty() || t == QLatin1String(kFechaVacia)) {
            f->edad()->clear();
            return true;
        }
        const QDate fecha = core::Regional::leerFecha(t);
        if (fecha.isValid() && fecha <= data::sesion().ZUVGLvSesionFecha) {
            f->edad()->setText(core::funEdadTexto(fecha));
            return true;
        }
        f->itemLinea(7)->selectAll();
        ui::Mensajes::informar(ventana(),
                               "¡Oh oh! algo extraño sucede: la fecha que ingresada al parecer "
                               "NO es una fecha correcta",
                               ui::IconoMensaje::Informacion);
        f->edad()->clear();
        return false;
    }
    return true;
}

QString ModuloPAC::historiaRechazada(const QString &noHistoria)
{
    if (!archivos::nombrePermitido(noHistoria))
        return QStringLiteral("¡Upps lo siento!, el 'Clinara No.' no puede contener / \\ : * ? < "
                              "> |, comillas ni '..'");
    const QString cargado = FormularioPAC::tag(formulario()->itemTexto(1)).trimmed().toUpper();
    if (m_proceso == 2 && noHistoria == cargado)
        return QString();
    const RepositorioPacientes repo(data::sesion().ZUVGLvConexionDatos);
    // A store that does not answer refuses the number for what it is, never
    // for a reason the number does not have.
    const auto sinRespuesta = [this](const data::ResultadoBd &r) {
        core::proErrorRegistrar(r.error, kModulo, "proPAC_FormDatos_Validar", ventana(), false);
        return QStringLiteral("¡Upps lo siento!, no se pudo comprobar el 'Clinara No.': el "
                              "almacén de datos no respondió. Vuelva a intentarlo.");
    };
    // A patient whose entries or files are kept under its number keeps it.
    if (m_proceso == 2 && !cargado.isEmpty()) {
        const data::ResultadoBd propio = repo.conHistoria(cargado);
        if (!propio.ok)
            return sinRespuesta(propio);
        if (!propio.vacio())
            return QStringLiteral("¡Upps lo siento!, este paciente ya tiene documentos o adjuntos "
                                  "guardados con su 'Clinara No.' y no se puede cambiar");
    }
    // Entries left by a deleted patient are never inherited by another one.
    const data::ResultadoBd ajeno = repo.conHistoria(noHistoria);
    if (!ajeno.ok)
        return sinRespuesta(ajeno);
    if (!ajeno.vacio()) {
        const data::ResultadoBd fila =
            repo.repetidos(QStringLiteral("NoHistoria"), noHistoria, nullptr);
        if (!fila.ok)
            return sinRespuesta(fila);
        if (fila.vacio())
            return QStringLiteral("¡Upps lo siento!, ese 'Clinara No.' tiene documentos o "
                                  "adjuntos guardados de un paciente eliminado. Por favor use "
                                  "otro número");
    }
    return QString();
}

bool ModuloPAC::proPAC_FormDatos_ValidarRepetidos(const QString &columna, const QString &valor)
{
    const RepositorioPacientes repo(data::sesion().ZUVGLvConexionDatos);
    const data::FilaRetenida propia = filaMostrada();
    const data::ResultadoBd r = repo.repetidos(columna, valor, m_proceso == 2 ? &propia : nullptr);
    if (!r.ok) {
        core::proErrorRegistrar(r.error, kModulo, "proPAC_FormDatos_ValidarRepetidos", ventana(),
                                true);
        return false;
    }
    if (r.vacio())
        return true;
    // The row found may be the held patient himself, changed elsewhere and
    // so no longer excluded: he is gone as read, said once, and nothing is
    // offered in his place (taking the offer would drop what was typed).
    if (m_proceso == 2 && !filaSigue())
        return true;
    const QString historia = r.valor(0, QStringLiteral("NoHistoria")).toString();
    const QString nombre = r.valor(0, QStringLiteral("Nombre")).toString();
    // Leaving an item, its own check gives it the focus back; the save's
    // check keeps no item.
    return core::ofrecerRepetido(ventana(), nullptr, [this, historia, nombre] {
        m_cambios = false;
        if (m_proceso == 1)
            core::ventanaAPP().proAPP_proMenusRESTAURAR();
        core::ventanaAPP().proAPP_proPacienteABRIR(historia, nombre);
    });
}

void ModuloPAC::marcar(QWidget *borde, bool &valido)
{
    FormularioPAC::ponerColor(borde, colores::kMarcaError);
    valido = false;
}

QStringList ModuloPAC::titulosMarcados() const
{
    const FormularioPAC *f = m_form;
    QStringList r;
    if (!f)
        return r;
    // "&Primer nombre" reads "Primer nombre"; "Nombre de la madre | En caso..."
    // reads "Nombre de la madre".
    const auto agregar = [&r](const QWidget *borde, const QLabel *titulo) {
        if (borde && titulo && FormularioPAC::color(borde) == colores::kMarcaError)
            r << titulo->text().remove(QLatin1Char('&')).section(QLatin1Char('|'), 0, 0).trimmed();
    };
    for (int n = 0; n <= FormularioPAC::kTextos; ++n)
        agregar(f->bordeTexto(n), f->tituloTexto(n));
    for (int n = 1; n <= FormularioPAC::kListas; ++n)
        agregar(f->bordeLista(n), f->tituloLista(n));
    if (f->encabezado() && FormularioPAC::color(f->encabezado()) == colores::kMarcaError)
        r << QStringLiteral("Nombre completo");
    return r;
}

bool ModuloPAC::proPAC_FormDatos_Validar()
{
    FormularioPAC *f = formulario();
    const data::Sesion &s = data::sesion();
    if (m_proceso != 1 && m_proceso != 2) {
        ui::Mensajes::informar(ventana(),
                               "¡Upps lo siento!, pero no indicaste si estabas creando o "
                               "modificando. Deberás comenzar de nuevo",
                               ui::IconoMensaje::Exclamacion);
        return false;
    }
    // A patient gone or changed meanwhile is said so before anything else:
    // whatever now holds its numbers is no duplicate of it.
    if (m_proceso == 2 && !filaSigue())
        return false;
    f->guardar()->setText(QStringLiteral("verificando..."));
    bool valido = true;

    const QString foto = FormularioPAC::tag(f->foto());
    if (!foto.isEmpty() && m_foto.cambios()) {
        if (!QFileInfo::exists(foto))
            marcar(f->bordeTexto(0), valido);
        if (!s.ZUVGLvCarpetaArchivo.isEmpty())
            QDir().mkpath(s.ZUVGLvCarpetaArchivo);
    }

    for (int n = 1; n <= FormularioPAC::kTextos; ++n)
        if (requerido(f->tituloTexto(n)) && f->texto(n).trimmed().isEmpty())
            marcar(f->bordeTexto(n), valido);
    for (int n = 1; n <= FormularioPAC::kListas; ++n)
        if (requerido(f->tituloLista(n)) && f->textoLista(n).trimmed().isEmpty())
            marcar(f->bordeLista(n), valido);

    // The placeholder is no date: the user empties the item or types one.
    // A birth date after the sign-in day is refused here too, as on leaving the item.
    const QString nacimiento = f->texto(7).trimmed();
    const QDate fecha = core::Regional::leerFecha(nacimiento);
    if ((!nacimiento.isEmpty() || requerido(f->tituloTexto(7))) &&
        (!fecha.isValid() || fecha > s.ZUVGLvSesionFecha))
        marcar(f->bordeTexto(7), valido);

    QLineEdit *ocupacion = f->itemLista(5);
    if (requerido(f->tituloLista(5)) || !FormularioPAC::tag(ocupacion).trimmed().isEmpty()) {
        if (!ocupacion->isReadOnly() || FormularioPAC::tag(ocupacion).trimmed().isEmpty()) {
            marcar(f->bordeLista(5), valido);
        } else if (FormularioPAC::tag(ocupacion) == QLatin1String(kCrearOcupacion)) {
            // Stored now, whatever the other checks find.
            if (proPAC_IN_CREATEOcupacionFN(core::funTextoCapitalizar(ocupacion->text()))) {
                f->ponerTextoLista(5, core::funTextoCapitalizar(ocupacion->text()));
                FormularioPAC::ponerTag(ocupacion, ocupacion->text());
                ocupacion->setReadOnly(true);
            } else {
                marcar(f->bordeLista(5), valido);
            }
        }
    }

    const QString correo = f->texto(12);
    if (!correo.trimmed().isEmpty()) {
        const int arroba = correo.indexOf(QLatin1Char('@'));
        if (arroba < 0 || correo.indexOf(QLatin1Char('.'), arroba) < 0)
            marcar(f->bordeTexto(12), valido);
    }

    QLineEdit *residencia = f->itemLista(8);
    if ((requerido(f->tituloLista(8)) || !FormularioPAC::tag(residencia).trimmed().isEmpty()) &&
        (!residencia->isReadOnly() || FormularioPAC::tag(residencia).trimmed().isEmpty()))
        marcar(f->bordeLista(8), valido);

    // The three keys, each refused when another patient holds it. The offer
    // taken shows that patient instead: the form checked is gone, and
    // nothing of it is marked on him or said about it again.
    const quint64 vez = m_vez;
    const auto repetida = [this, vez](const QString &columna, const QString &valor) {
        return !proPAC_FormDatos_ValidarRepetidos(columna, valor) && m_vez == vez;
    };
    const QString historia = f->texto(1).trimmed().toUpper();
    if (!historia.isEmpty()) {
        const QString motivo = historiaRechazada(historia);
        if (!motivo.isEmpty()) {
            ui::Mensajes::informar(ventana(), motivo, ui::IconoMensaje::Exclamacion);
            marcar(f->bordeTexto(1), valido);
        } else if (repetida(QStringLiteral("NoHistoria"), historia)) {
            marcar(f->bordeTexto(1), valido);
        }
    }
    const QString identificacion = f->texto(2).trimmed().toUpper();
    if (m_vez == vez && !identificacion.isEmpty() &&
        repetida(QStringLiteral("NoIdentificacion"), identificacion))
        marcar(f->bordeTexto(2), valido);
    const QString nombre = f->encabezado()->text().trimmed();
    if (m_vez == vez && !nombre.isEmpty() &&
        repetida(QStringLiteral("Nombre"), core::nombrePropio(nombre))) {
        FormularioPAC::ponerColor(f->encabezado(), colores::kMarcaError);
        valido = false;
    }
    if (m_vez != vez)
        return false;

    f->guardar()->setText(QStringLiteral("Guardar"));
    return valido;
}

// ---------------------------------------------------------------------------------
// Storing

bool ModuloPAC::proPAC_FormDatos_Guardar()
{
    FormularioPAC *f = formulario();
    const data::Sesion &s = data::sesion();
    DatosPaciente d;
    for (int n = 1; n <= FormularioPAC::kTextos; ++n)
        d.texto[n] = f->texto(n);
    for (int n = 1; n <= FormularioPAC::kListas; ++n)
        d.lista[n] = f->textoLista(n);
    d.codigoResidencia = FormularioPAC::tag(f->itemLista(8));
    d.encabezado = f->encabezado()->text();
    d.foto = FormularioPAC::tag(f->foto());

    // The photo file follows the row: a chosen picture, or the stored one
    // when the number changed, is copied under the number being stored.
    const PlanFoto planFoto =
        FotoPAC::planear(m_proceso, d.foto, m_foto.cambios(), m_foto.imagenGuardada(), d.texto[1]);
    d.foto = planFoto.origen;
    const QString &nombreNuevo = planFoto.nombreNuevo;

    const auto falloArchivo = [&](const QString &descripcion, const QString &detalle) {
        core::proErrorRegistrar(data::Errores::kAccesoArchivo, descripcion,
                                QStringLiteral("Clinara"), kModulo,
                                QStringLiteral("proPAC_FormDatos_Guardar"), s.ZUVGLvUsuarioNombre,
                                detalle, ventana(), true);
        f->guardar()->setText(QStringLiteral("Guardar"));
        return false;
    };

    archivos::CopiaPendiente copia;
    if (planFoto.escribir) {
        if (!hayCarpetaArchivo(ventana()))
            return false;
        f->guardar()->setText(QStringLiteral("imagen..."));
        const QString destino = archivos::rutaDentro(s.ZUVGLvCarpetaArchivo, nombreNuevo);
        if (destino.isEmpty())
            return falloArchivo(QStringLiteral("Nombre de archivo no permitido"), nombreNuevo);
        // A picture just chosen is stored as it was read and shown; the
        // stored photo moving to the new number is copied from its file.
        const bool preparada =
            m_foto.cambios() ? copia.preparar(m_foto.datosElegidos(), destino)
                             : copia.preparar(d.foto, destino, data::Lectura::Enlace::Compartida);
        if (!preparada)
            return falloArchivo(copia.error(), destino);
    }

    f->guardar()->setText(QStringLiteral("guardando..."));
    const QDateTime ahora = ui::plataforma().ahora();
    data::ResultadoBd r;
    bool fotoFallida = false;
    const bool ok = data::Bd::transaccion(
        s.ZUVGLvConexionDatos,
        [&](data::Conexion &c) {
            if (m_proceso == 1) {
                r = RepositorioPacientes::insertar(c, d, s.ZUVGLvUsuarioNombre, ahora);
            } else {
                // The row as it was shown, or nothing.
                r = RepositorioPacientes::actualizar(c, d, planFoto.conImagen, filaMostrada(),
                                                     s.ZUVGLvUsuarioNombre, ahora);
            }
            if (!r.ok)
                return false;
            // In place before the row commits; a failure takes the row back.
            fotoFallida = planFoto.escribir && !copia.colocar();
            return !fotoFallida;
        },
        &r.error);
    f->guardar()->setText(QStringLiteral("Guardar"));
    if (fotoFallida)
        return falloArchivo(copia.error(), s.ZUVGLvCarpetaArchivo + nombreNuevo);
    if (!ok) {
        // The row shown is gone from the store (another workstation deleted
        // it, changed its numbers or name, or gave them to another patient):
        // no fault of this computer, so the user hears the one message, and
        // what was typed stays.
        if (m_proceso == 2 && r.error.numero == data::Errores::kSinRegistroActual)
            pacienteAusente(s.ZUVGLvPacienteNoHistoria, s.ZUVGLvPacienteNombre);
        else
            core::proErrorRegistrar(r.error, kModulo, "proPAC_FormDatos_Guardar", ventana(), true);
        return false;
    }
    if (!planFoto.borrar.isEmpty()) {
        const QString viejo = archivos::rutaDentro(s.ZUVGLvCarpetaArchivo, planFoto.borrar);
        if (!viejo.isEmpty())
            QFile::remove(viejo);
    }
    m_foto.ponerImagenGuardada(d.foto.isEmpty() ? QString() : nombreNuevo);
    m_foto.marcarGuardada();
    return true;
}

} // namespace patients
