#include "core/SesionPrueba.h"
#include "ui/Rejilla.h"

#include "admin/APLwOpciones.h"
#include "core/RegistroAusente.h"
#include "core/Servicios.h"
#include "core/Textos.h"
#include "data/ArchivosRecuperacion.h"
#include "data/Carpetas.h"
#include "data/Clave.h"
#include "data/TextoArchivo.h"
#include "documents/ArreglosCampos.h"
#include "editor/APLwDocumentos.h"
#include "editor/APLwDocumentosPendientes.h"
#include "engine/APLwSysRep.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ManosPrincipal.h"
#include "fixtures/OtraEstacion.h"
#include "fixtures/PacientesClinica.h"
#include "fixtures/SolicitudesTurnexa.h"
#include "mainwindow/APLwAPP.h"
#include "mainwindow/PacienteActual.h"
#include "printing/ImpresorasPrueba.h"
#include "printing/LectorPdf.h"
#include "ui/BotonPlano.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>

using P = SesionPrueba;
using manos::clicFila;
using manos::teclear;

namespace
{

using Paciente = PacienteClinica;

const Paciente kAna{"H1", "Ana María Ruiz", "51000111", {"Consulta Ana 2", "Consulta Ana 1"}, {}};
const Paciente kPedro{"H2", "Pedro Gómez Díaz", "79000222", {"Control Pedro 1"}, {}};
// A patient with nothing stored under its number yet, whose number another
// workstation may give to a new patient once it is deleted.
const Paciente kRaul{"H5", "Raúl Pérez Gil", "80000555", {}, {}};
const Paciente kLuis{"H5", "Luis Mora Gil", "80000666", {}, {}};
// A new patient given Raúl's document number once he is deleted.
const Paciente kZulema{"H7", "Zulema Zapata Zea", "80000555", {}, {}};

// The names of the pending copies in the recovery folder `carpeta`: an open
// window's lock lies beside its copy and is no copy.
QStringList textosPendientes(const QString &carpeta)
{
    QStringList r;
    for (const QFileInfo &i :
         data::Recuperacion::archivos(carpeta, data::Recuperacion::Clase::Pendiente))
        r << i.fileName();
    return r;
}

} // namespace

// Another workstation, signed in with another account on the same store,
// deletes or changes the patient this one shows. The main window the sign-in
// opens is driven as a person would; the other workstation's statements run
// on a connection of their own.
class TstOtraEstacion : public QObject
{
    Q_OBJECT

    std::unique_ptr<SesionPrueba> m;
    std::unique_ptr<QTemporaryDir> m_trabajos;
    std::unique_ptr<ImpresorasPrueba> m_impresoras;
    mainwindow::APLwAPP *m_w = nullptr;

    OtraEstacion otra() const { return OtraEstacion(m->clinica.cadenaDatos()); }
    PlataformaPrueba &plataforma() { return m->plataforma(); }

    manos::Principal mano() const { return manos::Principal(m_w); }
    template <typename T = QWidget> T *c(const QString &nombre) const
    {
        return mano().c<T>(nombre);
    }
    void clic(const QString &nombre) { mano().clic(nombre); }
    void escribir(const QString &nombre, const QString &texto) { mano().escribir(nombre, texto); }

    bool entrar()
    {
        P::entrar(m->iniciar(QString()), "Ana Pérez", "CLAVE");
        m_w = qobject_cast<mainwindow::APLwAPP *>(P::principalActiva());
        return m_w && turnexa::escucharAparte(*m_w);
    }

    // The appointment diary asks for `p`.
    void pedir(const Paciente &p) { turnexa::pedir(*m_w, p.nombre); }

    // No patient anywhere, the form clean, and nothing of the gone one kept.
    void sinPaciente()
    {
        const data::Sesion &s = data::sesion();
        QCOMPARE(s.ZUVGLvPacienteNombre, QString());
        QCOMPARE(s.ZUVGLvPacienteNoHistoria, QString());
        QVERIFY(s.ZUVGLvDocumentosLista.isEmpty());
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), QString("BUSCAR PACIENTE"));
        QCOMPARE(c<QLineEdit>("ModuloPAC_PacienteNombre")->text(), QString("PACIENTE"));
        QCOMPARE(c<QTableWidget>("ModuloPACBarraL_LST")->rowCount(), 0);
        QCOMPARE(c<QTableWidget>("ModuloDOCBarraL_LST")->rowCount(), 0);
        QCOMPARE(c<QTableWidget>("ModuloPAC_Form_DocsAd_ListadoLST")->rowCount(), 0);
        core::ModuloPacientes &modulo = core::moduloPacientes();
        QVERIFY(!modulo.ZUVPACvFormDatosCambios());
        QCOMPARE(modulo.ZUVPACvFormDatosProceso(), 0);
        for (const char *boton : {"ModuloPAC_BRRBTN_G", "ModuloPAC_BRRBTN_C", "ModuloPAC_BRRBTN(2)",
                                  "ModuloPAC_BRRBTN(3)", "ModuloPACBarraL_BTNagregarDoc"})
            QVERIFY2(!c(boton)->isEnabled(), boton);
        QVERIFY(c("ModuloPAC_BRRBTN(1)")->isEnabled());
        QVERIFY(c("BarraMenuBuscarBTN")->isEnabled());
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString());
        QVERIFY(!c("ModuloPAC_Form_ItemText(4)")->isEnabled());
    }

    // The text the user reads about `p`, and how many times it was shown.
    int avisos(const Paciente &p)
    {
        return int(plataforma().textos().count(
            core::textoRegistroAusente("el paciente '" + p.nombre + "'")));
    }

    // What another workstation does to Raúl meanwhile.
    bool cambiarRaul(const QString &cambio)
    {
        const OtraEstacion o = otra();
        const char *suyo = " WHERE NoIdentificacion = '80000555'";
        if (cambio == "eliminado")
            return o.cambiar(QString("DELETE FROM Pacientes") + suyo);
        if (cambio == "renombrado")
            return o.cambiar(QString("UPDATE Pacientes SET Nombre = 'Raúl Pérez Gómez'") + suyo);
        if (cambio == "otro número")
            return o.cambiar(QString("UPDATE Pacientes SET NoHistoria = 'H9'") + suyo);
        if (cambio == "su número a otro paciente")
            return o.cambiar(QString("DELETE FROM Pacientes") + suyo) &&
                   o.cambiar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion, "
                             "PrimerNombre, PrimerApellido) VALUES (?, ?, ?, ?, ?)",
                             {kLuis.historia, kLuis.nombre, kLuis.documento, "Luis", "Mora"});
        return cambio == "ninguno";
    }

    void alaVista(QWidget *w) { mano().alaVista(w); }

    // Opens a new entry for the current patient from the side bar.
    editor::APLwDocumentos *nuevaEntrada()
    {
        clic("ModuloPACBarraL_BTNagregarDoc");
        QWidget *item = c("FormMenuDOCS_Item(0)");
        if (!item || !item->isVisible())
            return nullptr;
        clic(item->objectName());
        const QList<editor::APLwDocumentos *> abiertas = entrada_programa::editoresVisibles();
        return abiertas.size() == 1 && QTest::qWaitForWindowExposed(abiertas.first())
                   ? abiertas.first()
                   : nullptr;
    }

    // Raúl shown and a new entry of his with "Motivo de Raúl" typed in its
    // first text box, active; null when it did not get there.
    editor::APLwDocumentos *entradaDeRaulTecleada()
    {
        mano().abrir(kRaul.nombre);
        editor::APLwDocumentos *w = QTest::currentTestFailed() ? nullptr : nuevaEntrada();
        if (!w)
            return nullptr;
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        QWidget *campo = control(*w, campoMotivo());
        clicComoPersona(campo);
        teclear(campo, "Motivo de Raúl");
        return w;
    }
    static QString campoMotivo()
    {
        return documents::nombreArreglo(documents::arreglo::TXT) + "(1)";
    }

    // The first two columns of each row `sql` reads, as "first: second".
    QStringList pares(const char *sql) const
    {
        QStringList r;
        for (const QSqlRecord &f : data::Bd::consultar(m->clinica.cadenaDatos(), sql).filas)
            r << f.value(0).toString() + ": " + f.value(1).toString();
        return r;
    }

    // The EVOLUCION rows of every patient, as "number: motivo".
    QStringList motivos() const
    {
        return pares("SELECT NoHistoria, motivo FROM EVOLUCION ORDER BY NoHistoria");
    }

    // The attached files stored, as "number: name".
    QStringList adjuntos() const
    {
        return pares(
            "SELECT NoHistoria, Nombre FROM DocumentosAdjuntos ORDER BY NoHistoria, Nombre");
    }

    // Ctrl+`tecla` pressed where the focus is, as a person's keys go, while
    // the signed-in account is gone: true once the sign-in shows and the main
    // window is gone. `dichos`: how many messages were shown before. Answers
    // that keep asking past reason end with "No".
    bool terminarCon(Qt::Key tecla, qsizetype *dichos)
    {
        plataforma().alMensaje = [this] {
            if (plataforma().mensajes.size() > 50)
                plataforma().respuestas.enqueue(ui::Respuesta::No);
        };
        m_w->activateWindow();
        if (!QTest::qWaitForWindowActive(m_w))
            return false;
        *dichos = plataforma().textos().size();
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == m_w ? foco : m_w, tecla, Qt::ControlModifier);
        const bool fin =
            QTest::qWaitFor([this] { return m->inicioTrasSesion() && P::principales() == 0; });
        m_w = nullptr;
        plataforma().alMensaje = nullptr;
        return fin;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m = std::make_unique<SesionPrueba>();
        QVERIFY(m->ok);
        QCOMPARE(entrada_programa::crearEvolucion(m->clinica), QString());
        QVERIFY(m->ejecutar("UPDATE OpcionesKX SET PacientesInfoBasica = ?", {true}));
        // The data folder the photo needs: on SQLite this computer holds the
        // store and so the folder; on PostgreSQL the options name it.
        QVERIFY(m->ejecutar("UPDATE OpcionesZUV SET UbicacionZUVDatos = ?",
                            {m->clinica.programa() + "ZUV Datos/"}));
        QVERIFY(guardarPaciente(m->clinica, kAna, {"Ana", "María", "Ruiz", ""}));
        QVERIFY(guardarPaciente(m->clinica, kPedro, {"Pedro", "", "Gómez", "Díaz"}));
        QVERIFY(guardarPaciente(m->clinica, kRaul, {"Raúl", "", "Pérez", "Gil"}));
        QVERIFY(m->clinica.guardarCopia());
    }

    void init()
    {
        m->reiniciar();
        m_trabajos = std::make_unique<QTemporaryDir>();
        m_impresoras = std::make_unique<ImpresorasPrueba>(m_trabajos->path());
        m_w = nullptr;
        QDir carpeta(data::Carpetas::recuperacion());
        for (const QString &n : carpeta.entryList(QDir::Files))
            QVERIFY(carpeta.remove(n));
    }

    void cleanup()
    {
        // The patient module outlives the main window: a row that failed
        // half-way must not leave its unsaved form to the next one.
        core::moduloPacientes().proPAC_FormDatos_Cambios(false);
        core::moduloPacientes().fijarFormDatosProceso(0);
        plataforma().alElegirArchivo = nullptr;
        plataforma().alMensaje = nullptr;
        // A recovery folder a row set aside and did not put back.
        const QString carpeta = QDir::cleanPath(data::Carpetas::recuperacion());
        if (QFileInfo::exists(carpeta + ".aparte")) {
            QFile::remove(carpeta);
            QDir().rename(carpeta + ".aparte", carpeta);
        }
        entrada_programa::cerrarEditores();
        engine::proReporteCerrar();
        m->limpiar();
        m_impresoras.reset();
    }

    void cleanupTestCase() { m.reset(); }

    // The patient shown is deleted, or renamed, elsewhere. Whatever road
    // finds it gone, the window comes back to no patient at all, says so once,
    // and takes requests again; typing is never dropped without asking.
    void pacienteAusente_data()
    {
        QTest::addColumn<QString>("camino");
        QTest::addColumn<QString>("cambio");
        const char *eliminar = "DELETE FROM Pacientes WHERE NoIdentificacion = '79000222'";
        const char *renombrar =
            "UPDATE Pacientes SET Nombre = 'Pedro Gómez Ruiz' WHERE NoIdentificacion = '79000222'";
        QTest::newRow("cancelar y no") << "cancelar y no" << eliminar;
        QTest::newRow("renombrado, cancelar y no") << "cancelar y no" << renombrar;
        QTest::newRow("guardar, luego cancelar y no") << "guardar" << eliminar;
        QTest::newRow("cancelar y sí, luego no") << "cancelar y sí" << eliminar;
        QTest::newRow("búsqueda de antes") << "búsqueda" << eliminar;
        QTest::newRow("búsqueda de antes, sin acceso a pacientes")
            << "búsqueda sin acceso" << eliminar;
        QTest::newRow("solicitud de Turnexa") << "solicitud" << eliminar;
        QTest::newRow("solicitud de Turnexa, renombrado") << "solicitud" << renombrar;
        QTest::newRow("solicitud de Turnexa con cambios") << "solicitud con cambios" << eliminar;
    }

    void pacienteAusente()
    {
        QFETCH(QString, camino);
        QFETCH(QString, cambio);
        QVERIFY(entrar());
        // An account that may see documents but not patients' records: the
        // main window alone tells the patient is gone.
        if (camino == "búsqueda sin acceso")
            data::sesion().ZUVGLvPermisoPacientesAcceso = false;
        if (!camino.startsWith("búsqueda"))
            mano().abrir(kPedro.nombre);
        if (QTest::currentTestFailed())
            return;

        if (camino.startsWith("búsqueda")) {
            // The list was read before the patient went.
            clic("BarraMenuBuscarBTN");
            auto *caja = c<QLineEdit>("BarraMenuBuscar_TXT");
            teclear(caja, "Pedro");
            QTest::keyClick(caja, Qt::Key_Return);
            auto *lista = c<QTableWidget>("BarraMenuBuscar_LST");
            QVERIFY(lista->isVisible() && lista->item(0, 0));
            QCOMPARE(lista->item(0, 0)->text(), kPedro.nombre);
            QVERIFY(otra().cambiar(cambio));
            clicFila(lista, 0);
        } else if (camino == "solicitud") {
            // Turnexa asks for it once it is gone: the request finds it gone.
            QVERIFY(otra().cambiar(cambio));
            QSignalSpy leidas(m_w->componentes()->solicitudes(),
                              &mainwindow::SolicitudesUdp::abrirPaciente);
            pedir(kPedro);
            QVERIFY(leidas.wait());
            QCoreApplication::processEvents();
        } else if (camino == "solicitud con cambios") {
            // Typing waits: the request is refused, and leaving the form
            // finds the patient gone.
            QVERIFY(otra().cambiar(cambio));
            escribir("ModuloPAC_Form_ItemText(4)", "x");
            QSignalSpy leidas(m_w->componentes()->solicitudes(),
                              &mainwindow::SolicitudesUdp::abrirPaciente);
            pedir(kPedro);
            QVERIFY(leidas.wait());
            QCoreApplication::processEvents();
            QCOMPARE(data::sesion().ZUVGLvPacienteNombre, kPedro.nombre);
            QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString("x"));
            QCOMPARE(plataforma().textos().last(),
                     mainwindow::PacienteActual::textoSolicitudRechazada());
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            clic("ModuloPAC_BRRBTN_C");
        } else {
            QVERIFY(otra().cambiar(cambio));
            escribir("ModuloPAC_Form_ItemText(4)", "x");
            if (camino == "guardar" || camino == "cancelar y sí") {
                // Nothing is stored: what was typed stays, and the user is
                // told the patient is gone, once, not shown an error of this
                // computer nor that the save failed.
                if (camino == "guardar") {
                    clic("ModuloPAC_BRRBTN_G");
                } else {
                    plataforma().respuestas.enqueue(ui::Respuesta::Si);
                    clic("ModuloPAC_BRRBTN_C");
                }
                QVERIFY(!plataforma().textos().contains(QString(core::kNoSeGuardo)));
                QCOMPARE(m->clinica.erroresMostrados().size(), 0);
                QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString("x"));
                QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());
                QCOMPARE(avisos(kPedro), 1);
            }
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            clic("ModuloPAC_BRRBTN_C");
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY(plataforma().respuestas.isEmpty());
        sinPaciente();
        if (QTest::currentTestFailed())
            return;
        // Told again on leaving the form after a refused save.
        QCOMPARE(avisos(kPedro), camino == "guardar" || camino == "cancelar y sí" ? 2 : 1);

        // Nothing is left asking about the gone patient: requests are served again.
        const qsizetype mensajes = plataforma().mensajes.size();
        pedir(kAna);
        QTRY_COMPARE(data::sesion().ZUVGLvPacienteNombre, kAna.nombre);
        QCOMPARE(plataforma().mensajes.size(), mensajes);
        QCOMPARE(c<QPushButton>("BarraMenuBuscarBTN")->text(), kAna.nombre);
        QCOMPARE(c<QTableWidget>("ModuloDOCBarraL_LST")->rowCount(), kAna.entradas.size());
        // The form loads only for an account with the patients right.
        if (data::sesion().ZUVGLvPermisoPacientesAcceso)
            QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), kAna.historia);
    }

    // A photo chosen while a request reopened a patient goes into the form
    // only when that form is still the one it was chosen for: the same stored
    // patient, read as it was.
    void fotoTrasReabrir_data()
    {
        QTest::addColumn<QString>("entretanto");
        QTest::addColumn<bool>("entra");
        QTest::newRow("el mismo paciente") << "mismo" << true;
        QTest::newRow("otro paciente") << "otro" << false;
        QTest::newRow("el mismo, cambiado en otra estación") << "cambiado" << false;
    }

    void fotoTrasReabrir()
    {
        QFETCH(QString, entretanto);
        QFETCH(bool, entra);
        QVERIFY(entrar());
        mano().abrir(kPedro.nombre);
        if (QTest::currentTestFailed())
            return;
        const QString foto = fotoElegible();
        QVERIFY(!foto.isEmpty());
        plataforma().archivos.enqueue(foto);
        const Paciente &pedido = entretanto == "otro" ? kAna : kPedro;
        bool llego = false;
        plataforma().alElegirArchivo = [&] {
            plataforma().alElegirArchivo = nullptr;
            if (entretanto == "cambiado")
                QVERIFY(otra().cambiar("UPDATE Pacientes SET NoIdentificacion = '79000999' "
                                       "WHERE NoIdentificacion = '79000222'"));
            auto *encabezado = c<QLineEdit>("ModuloPAC_PacienteNombre");
            QSignalSpy relleno(encabezado, &QLineEdit::textChanged);
            pedir(pedido);
            llego = QTest::qWaitFor([&] { return !relleno.isEmpty(); }) &&
                    data::sesion().ZUVGLvPacienteNombre == pedido.nombre;
        };
        clic("ModuloPAC_Form_ItemImageBotonAdd");
        QVERIFY(llego);
        const QString tag = c("ModuloPAC_Form_ItemImage")->property("Tag").toString();
        QCOMPARE(tag, entra ? foto : QString());
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosCambios(), entra);
        QCOMPARE(plataforma().textos().filter("se abrió otro paciente").size(), entra ? 0 : 1);
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(), pedido.historia);
    }

    // Another workstation deletes Raúl, renames him, gives him another
    // number, or deletes him and gives his number to a new patient, while
    // this one acts on him: an entry being written, the patient card, a file
    // being attached, a request of the appointment diary for him, the form
    // shown again. Nothing goes to whoever holds his number or his name now;
    // the user is told once, and the window holds no patient that is gone.
    void accionSobrePacienteCambiado_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("cambio");
        for (const char *accion : {"entrada", "tarjeta", "adjunto", "solicitud", "cancelar"})
            for (const char *cambio :
                 {"ninguno", "eliminado", "renombrado", "otro número", "su número a otro paciente"})
                QTest::addRow("%s, %s", accion, cambio) << QString(accion) << QString(cambio);
    }

    void accionSobrePacienteCambiado()
    {
        QFETCH(QString, accion);
        QFETCH(QString, cambio);
        const bool sigue = cambio == "ninguno";
        QVERIFY(entrar());
        mano().abrir(kRaul.nombre);
        if (QTest::currentTestFailed())
            return;
        plataforma().alEjecutar = entrada_programa::confirmarGuardados;
        const QStringList motivosAntes = motivos();
        const QStringList adjuntosAntes = adjuntos();

        if (accion == "entrada") {
            editor::APLwDocumentos *w = nuevaEntrada();
            QVERIFY(w);
            auto *campo =
                control<QLineEdit>(*w, documents::nombreArreglo(documents::arreglo::TXT) + "(1)");
            QVERIFY(campo);
            w->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(w));
            clicComoPersona(campo);
            teclear(campo, "Motivo de Raúl");
            QVERIFY(cambiarRaul(cambio));
            clicComoPersona(control<ui::BotonPlano>(*w, "BotonGuardar"));
            const QStringList esperados =
                sigue ? motivosAntes + QStringList{"H5: Motivo de Raúl"} : motivosAntes;
            QTRY_COMPARE(motivos(), esperados);
            if (!sigue) {
                // Kept on screen and in a pending copy on this computer.
                QCOMPARE(campo->text(), QString("Motivo de Raúl"));
                const QStringList copias = textosPendientes(data::Carpetas::recuperacion());
                QCOMPARE(copias.size(), 1);
                QFile f(QDir(data::Carpetas::recuperacion()).filePath(copias.first()));
                QVERIFY(f.open(QIODevice::ReadOnly));
                QVERIFY(data::Texto::decodificar(f.readAll()).contains("Motivo de Raúl"));
                QCOMPARE(avisos(kRaul), 1);
            }
            return;
        }

        if (accion == "tarjeta") {
            plataforma().alEjecutar = [](QDialog &d) {
                return int(d.objectName() == "DialogoImpresora" ? QDialog::Accepted
                                                                : QDialog::Rejected);
            };
            clic("ModuloPAC_BRRBTN(3)");
            QVERIFY(cambiarRaul(cambio));
            clic("FormMenuImprimirOPT(2)");
            const QString pdf = m_impresoras->pdf("A");
            if (sigue) {
                const QString texto = textoPdf(pdf);
                QVERIFY2(texto.contains(kRaul.documento), qPrintable(texto));
            } else {
                // No card of a patient that is not the one shown.
                QVERIFY2(!QFile::exists(pdf), qPrintable(textoPdf(pdf)));
            }
        } else if (accion == "adjunto") {
            // A name of its own in each row: a name the patient's attachments
            // already hold is asked for again, and no answer is queued here.
            static int fila = 0;
            const QString nombre = QString("Ecografía %1").arg(++fila);
            const QString origen = m_trabajos->filePath(nombre + ".pdf");
            QFile f(origen);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("%PDF-1.4 eco") > 0);
            f.close();
            const QDir archivo(m->clinica.programa() + "ZUV Datos/Archivo/");
            const QStringList archivosAntes = archivo.entryList(QDir::Files);
            plataforma().archivos.enqueue(origen);
            plataforma().alElegirArchivo = [&] {
                plataforma().alElegirArchivo = nullptr;
                QVERIFY(cambiarRaul(cambio));
            };
            QWidget *b = c("ModuloPAC_Form_DocsAd_BTN(2)");
            alaVista(b);
            mano().clic(b);
            QCOMPARE(adjuntos(),
                     sigue ? adjuntosAntes + QStringList{"H5: " + nombre} : adjuntosAntes);
            // No file of it is left in the patients' folder either.
            if (!sigue)
                QCOMPARE(archivo.entryList(QDir::Files), archivosAntes);
        } else if (accion == "solicitud") {
            QVERIFY(cambiarRaul(cambio));
            QSignalSpy leidas(m_w->componentes()->solicitudes(),
                              &mainwindow::SolicitudesUdp::abrirPaciente);
            pedir(kRaul);
            QVERIFY(leidas.wait());
            // Served once the window's queue runs, as between a person's moves.
            QCoreApplication::processEvents();
        } else if (accion == "cancelar") {
            QVERIFY(cambiarRaul(cambio));
            escribir("ModuloPAC_Form_ItemText(4)", "x");
            plataforma().respuestas.enqueue(ui::Respuesta::No);
            clic("ModuloPAC_BRRBTN_C");
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(motivos(), motivosAntes);
        // A request names the patient: it finds Raúl under his new number.
        const bool hallado = accion == "solicitud" && cambio == "otro número";
        if (sigue || hallado) {
            QCOMPARE(avisos(kRaul), 0);
            QCOMPARE(data::sesion().ZUVGLvPacienteNombre, kRaul.nombre);
            QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(1)")->text(),
                     hallado ? QString("H9") : kRaul.historia);
            return;
        }
        sinPaciente();
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(avisos(kRaul), 1);
    }

private:
    // What the store holds of every patient, and of their attached files.
    QStringList pacientes() const
    {
        return pares("SELECT NoHistoria || '|' || NoIdentificacion, Nombre || '|' || "
                     "COALESCE(SegundoNombre, '') || '|' || COALESCE(Imagen, '') "
                     "FROM Pacientes ORDER BY Nombre");
    }
    QStringList adjuntosGuardados() const
    {
        return pares("SELECT NoHistoria || '|' || Archivo, Nombre FROM DocumentosAdjuntos "
                     "ORDER BY Archivo");
    }
    // The photo files of the patients' folder.
    QStringList fotos() const
    {
        return QDir(m->clinica.programa() + "ZUV Datos/Archivo/")
            .entryList({"*DP.mvvdd"}, QDir::Files, QDir::Name);
    }

    // Raúl's attached file, stored with its file as the attachments tab
    // stores one, listed when he is shown.
    bool adjuntarARaul()
    {
        const QString carpeta = m->clinica.programa() + "ZUV Datos/Archivo/";
        QFile f(carpeta + "H5DA010424090000 - Rx.pdf");
        if (!QDir().mkpath(carpeta) || !f.open(QIODevice::WriteOnly) || f.write("%PDF-1.4") <= 0)
            return false;
        f.close();
        return m->ejecutar("INSERT INTO DocumentosAdjuntos (NoHistoria, Nombre, Archivo, "
                           "RegistroFecha, RegistroUsuario) VALUES (?, ?, ?, ?, ?)",
                           {kRaul.historia, "Rx", "H5DA010424090000 - Rx.pdf",
                            QDateTime(QDate(2024, 4, 1), QTime(9, 0)), "Ana Pérez"});
    }

    void elegirAdjunto(const QString &nombre) { mano().elegirAdjunto(nombre); }
    void botonAdjuntos(int i) { mano().botonAdjuntos(i); }

    // A picture to choose as a photo, in this test's folder.
    QString fotoElegible()
    {
        const QString foto = m_trabajos->filePath("foto.jpg");
        QImage imagen(40, 40, QImage::Format_RGB32);
        imagen.fill(Qt::darkCyan);
        return imagen.save(foto, "JPG") ? foto : QString();
    }

private Q_SLOTS:
    // Another workstation deletes Raúl, renames him, changes one of his
    // numbers, or deletes him and gives one of them to a new patient, while
    // this one holds his row on the patient form: "Guardar" with a change,
    // with a photo chosen, through the question on leaving, "Eliminar", and
    // renaming or deleting one of his attached files. Whatever carries one of
    // his values now is never written over or deleted: nothing is written,
    // the user is told once, and what was typed stays on the form. Unchanged,
    // every road writes his row as ever.
    // A patient stored with no Documento No. or no Clinara No. (NULL, or
    // empty as an earlier build or rows made outside the program may have
    // left it) is deleted as any other: asked, then gone. Deleted elsewhere
    // meanwhile, he is said gone once, and nothing else is deleted.
    void eliminarPacienteSinNumero_data()
    {
        QTest::addColumn<QString>("columna");
        QTest::addColumn<QVariant>("valor");
        QTest::addColumn<QString>("antes"); // what the other workstation did first
        for (const char *columna : {"NoIdentificacion", "NoHistoria"}) {
            QTest::addRow("%s NULL", columna)
                << QString(columna) << QVariant(QMetaType(QMetaType::QString)) << "nada";
            QTest::addRow("%s vacío", columna) << QString(columna) << QVariant(QString()) << "nada";
        }
        QTest::newRow("NoHistoria en blanco") << "NoHistoria" << QVariant("   ") << "nada";
        QTest::newRow("NoHistoria NULL, eliminado antes")
            << "NoHistoria" << QVariant(QMetaType(QMetaType::QString)) << "eliminado";
        // Deleted, and his Documento No. given to a new patient without a
        // Clinara No. either: she is another patient, and stays.
        QTest::newRow("NoHistoria NULL, su documento a otra paciente")
            << "NoHistoria" << QVariant(QMetaType(QMetaType::QString)) << "su documento a otra";
    }

    void eliminarPacienteSinNumero()
    {
        QFETCH(QString, columna);
        QFETCH(QVariant, valor);
        QFETCH(QString, antes);
        // The column is one of the two above.
        QVERIFY(m->ejecutar("UPDATE Pacientes SET " + columna + " = ? WHERE Nombre = ?",
                            {valor, kRaul.nombre}));
        QVERIFY(entrar());
        mano().abrir(kRaul.nombre);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(core::moduloPacientes().ZUVPACvFormDatosProceso(), 2);
        const bool ausente = antes != "nada";
        if (ausente)
            QVERIFY(otra().cambiar("DELETE FROM Pacientes WHERE Nombre = ?", {kRaul.nombre}));
        if (antes == "su documento a otra")
            QVERIFY(otra().cambiar("INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion, "
                                   "PrimerNombre, PrimerApellido) VALUES (?, ?, ?, ?, ?)",
                                   {QVariant(QMetaType(QMetaType::QString)), kZulema.nombre,
                                    kZulema.documento, "Zulema", "Zapata"}));
        const QStringList previos = pacientes();
        plataforma().mensajes.clear();
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clic("ModuloPAC_BRRBTN(2)");
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(plataforma().textos().size(), 1 + int(ausente));
        QCOMPARE(avisos(kRaul), int(ausente));
        QVERIFY(pacientes().filter(kRaul.nombre).isEmpty());
        if (ausente)
            QCOMPARE(pacientes(), previos);
        else
            QCOMPARE(pacientes().size(), previos.size() - 1);
    }

    // A key item of the held patient left unchanged after another
    // workstation changed him: the row that carries its value is no other
    // patient to offer. Changed so that this form no longer tells him apart,
    // he is gone: said once, what was typed stays, nothing is written. Still
    // his, or carrying the value no more, leaving says nothing.
    void dejarClaveSobrePacienteCambiado_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<int>("dichos");
        const QList<std::pair<const char *, int>> cambios{
            {"ninguno", 0},    {"eliminado", 0},      {"otro número", 0},
            {"renombrado", 1}, {"otro documento", 1}, {"su número a otro paciente", 1}};
        for (const auto &[cambio, dichos] : cambios)
            QTest::addRow("Clinara No., %s", cambio)
                << "ModuloPAC_Form_ItemText(1)" << QString(cambio) << dichos;
        QTest::addRow("Documento No., renombrado")
            << "ModuloPAC_Form_ItemText(2)" << QString("renombrado") << 1;
        QTest::addRow("Documento No., otro número")
            << "ModuloPAC_Form_ItemText(2)" << QString("otro número") << 1;
    }

    void dejarClaveSobrePacienteCambiado()
    {
        QFETCH(QString, item);
        QFETCH(QString, cambio);
        QFETCH(int, dichos);
        QVERIFY(entrar());
        mano().abrir(kRaul.nombre);
        if (QTest::currentTestFailed())
            return;
        escribir("ModuloPAC_Form_ItemText(4)", "Xavier");
        if (cambio == "otro documento")
            QVERIFY(otra().cambiar("UPDATE Pacientes SET NoIdentificacion = '80000999' WHERE "
                                   "NoIdentificacion = '80000555'"));
        else
            QVERIFY(cambiarRaul(cambio));
        const QStringList antes = pacientes();
        plataforma().mensajes.clear();
        // An offer, were one made, taken: the way typing was lost.
        plataforma().respuestas.enqueue(ui::Respuesta::Si);
        clic(item);
        clic("ModuloPAC_Form_ItemText(4)");
        if (QTest::currentTestFailed())
            return;
        for (const QString &t : plataforma().textos())
            QVERIFY2(!t.contains(QString::fromUtf8(core::kYaExiste).left(40)), qPrintable(t));
        QCOMPARE(avisos(kRaul), dichos);
        QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString("Xavier"));
        QCOMPARE(pacientes(), antes);
        plataforma().respuestas.clear();
    }

    void escrituraSobrePacienteCambiado_data()
    {
        QTest::addColumn<QString>("accion");
        QTest::addColumn<QString>("cambio");
        for (const char *accion : {"guardar", "foto", "salir guardando", "eliminar",
                                   "renombrar adjunto", "eliminar adjunto"})
            for (const char *cambio :
                 {"ninguno", "eliminado", "renombrado", "otro número", "otro documento",
                  "su número a otro paciente", "su documento a otro paciente"})
                QTest::addRow("%s, %s", accion, cambio) << QString(accion) << QString(cambio);
        // The attached file itself changed elsewhere.
        for (const char *accion : {"renombrar adjunto", "eliminar adjunto"})
            for (const char *cambio : {"adjunto eliminado", "adjunto renombrado"})
                QTest::addRow("%s, %s", accion, cambio) << QString(accion) << QString(cambio);
    }

    void escrituraSobrePacienteCambiado()
    {
        QFETCH(QString, accion);
        QFETCH(QString, cambio);
        const bool adjunto = accion.endsWith("adjunto");
        // The attachments hold Raúl by his history number and his name.
        const bool alcanza = cambio == "ninguno" || (adjunto && cambio == "otro documento");
        QVERIFY(adjuntarARaul());
        // The clinic lets attached files be deleted.
        QVERIFY(m->ejecutar("UPDATE OpcionesKX SET AdjuntoEliminar = ?", {true}));
        QVERIFY(entrar());
        mano().abrir(kRaul.nombre);
        if (QTest::currentTestFailed())
            return;
        const QString foto = fotoElegible();
        QVERIFY(!foto.isEmpty());
        const QStringList fotosAntes = fotos();

        // What this workstation does before the other one's change.
        if (accion == "guardar" || accion == "salir guardando") {
            escribir("ModuloPAC_Form_ItemText(4)", "Xavier");
        } else if (accion == "foto") {
            plataforma().archivos.enqueue(foto);
            clic("ModuloPAC_Form_ItemImageBotonAdd");
            QCOMPARE(c("ModuloPAC_Form_ItemImage")->property("Tag").toString(), foto);
        } else if (adjunto) {
            elegirAdjunto("Rx");
            if (accion == "renombrar adjunto") {
                botonAdjuntos(4);
                auto *texto = c<QLineEdit>("ModuloPAC_Form_DocsAd_BTNRenameTXT");
                QVERIFY(texto->hasFocus());
                QTest::keyClick(texto, Qt::Key_A, Qt::ControlModifier);
                teclear(texto, "Radiografía");
            }
        }
        if (QTest::currentTestFailed())
            return;

        const OtraEstacion o = otra();
        const char *suyo = " WHERE NoIdentificacion = '80000555'";
        const QString insertar = "INSERT INTO Pacientes (NoHistoria, Nombre, NoIdentificacion, "
                                 "PrimerNombre, PrimerApellido) VALUES (?, ?, ?, ?, ?)";
        if (cambio == "su documento a otro paciente")
            QVERIFY(o.cambiar(QString("DELETE FROM Pacientes") + suyo) &&
                    o.cambiar(insertar, {kZulema.historia, kZulema.nombre, kZulema.documento,
                                         "Zulema", "Zapata"}));
        else if (cambio == "otro documento")
            QVERIFY(
                o.cambiar(QString("UPDATE Pacientes SET NoIdentificacion = '80000999'") + suyo));
        else if (cambio == "adjunto eliminado")
            QVERIFY(o.cambiar("DELETE FROM DocumentosAdjuntos WHERE Nombre = 'Rx'"));
        else if (cambio == "adjunto renombrado")
            QVERIFY(o.cambiar("UPDATE DocumentosAdjuntos SET Nombre = 'Rx 2' WHERE Nombre = 'Rx'"));
        else
            QVERIFY(cambiarRaul(cambio));
        const QStringList pacientesAntes = pacientes();
        const QStringList adjuntosAntes = adjuntosGuardados();
        const int errores = m->clinica.erroresMostrados().size();

        if (accion == "guardar" || accion == "foto") {
            clic("ModuloPAC_BRRBTN_G");
        } else if (accion == "salir guardando") {
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            clic("ModuloPAC_BRRBTN_C");
        } else if (accion == "eliminar") {
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            clic("ModuloPAC_BRRBTN(2)");
        } else if (accion == "renombrar adjunto") {
            QWidget *aplicar = c("ModuloPAC_Form_DocsAd_BTNRenameBTNfrm");
            alaVista(aplicar);
            clic(aplicar->objectName());
        } else {
            plataforma().respuestas.enqueue(ui::Respuesta::Si);
            botonAdjuntos(5);
        }
        if (QTest::currentTestFailed())
            return;
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(m->clinica.erroresMostrados().size(), errores);

        if (alcanza) {
            QCOMPARE(avisos(kRaul), 0);
            QStringList pacientesDespues = pacientesAntes;
            QStringList adjuntosDespues = adjuntosAntes;
            const QString raul = pacientesAntes.filter(kRaul.nombre).value(0);
            const int i = pacientesAntes.indexOf(raul);
            QVERIFY(i >= 0);
            if (accion == "guardar" || accion == "salir guardando")
                pacientesDespues[i] = "H5|80000555: Raúl Xavier Pérez Gil|Xavier|";
            else if (accion == "foto")
                pacientesDespues[i] = raul + "H5DP.mvvdd";
            else if (accion == "eliminar")
                pacientesDespues.removeAt(i);
            else if (accion == "renombrar adjunto")
                adjuntosDespues = {"H5|H5DA010424090000 - Rx.pdf: Radiografía"};
            else if (accion == "eliminar adjunto")
                adjuntosDespues.clear();
            QCOMPARE(pacientes(), pacientesDespues);
            QCOMPARE(adjuntosGuardados(), adjuntosDespues);
            QCOMPARE(fotos(), accion == "foto" ? QStringList(fotosAntes + QStringList{"H5DP.mvvdd"})
                                               : fotosAntes);
            return;
        }
        // Nothing written, on Raúl's row or on whoever holds his values now,
        // no photo file under anyone's number.
        QCOMPARE(pacientes(), pacientesAntes);
        QCOMPARE(adjuntosGuardados(), adjuntosAntes);
        QCOMPARE(fotos(), fotosAntes);
        if (cambio.startsWith("adjunto")) {
            QCOMPARE(plataforma().textos().last(),
                     core::textoRegistroAusente("el documento adjunto 'Rx'"));
            // The list shows what is stored now: a file renamed elsewhere
            // under its new name.
            auto *lista = c<ui::Rejilla>("ModuloPAC_Form_DocsAd_ListadoLST");
            QStringList listados;
            for (int n = 1; n <= lista->rowCount(); ++n)
                listados << lista->celda(n, 1);
            QCOMPARE(listados,
                     cambio == "adjunto renombrado" ? QStringList{"Rx 2"} : QStringList());
            return;
        }
        QCOMPARE(avisos(kRaul), 1);
        if (accion == "guardar" || accion == "salir guardando" || accion == "foto") {
            // What was typed or chosen stays, still to be saved.
            QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());
            if (accion == "foto")
                QCOMPARE(c("ModuloPAC_Form_ItemImage")->property("Tag").toString(), foto);
            else
                QCOMPARE(c<QLineEdit>("ModuloPAC_Form_ItemText(4)")->text(), QString("Xavier"));
        }
    }

    // The entry refused above stays pending; taken up again, it goes to the
    // stored row only when that row is Raúl as the copy names him, or when the
    // user says that the row found by one of his number and name is he.
    // The options window finds the signed-in account gone as it opens
    // (another workstation renamed it and gave its name to another account)
    // while an entry is being typed: nothing is stored, under her name or under the
    // other's; what was typed is kept on this computer as a pending copy, and
    // the entry's window closes with the main window without a question; a
    // report preview left open goes too, nothing of the session on screen;
    // the sign-in shows the accounts as they now stand.
    void cuentaAusenteConEntradaAbierta()
    {
        QVERIFY(m->ejecutar("UPDATE Usuarios SET KXpreferenciaDCFirmaL1 = ? WHERE Nombre = ?",
                            {"Dra. Ana", "Ana Pérez"}));
        QVERIFY(entrar());
        const QStringList motivosAntes = motivos();
        QPointer<editor::APLwDocumentos> w = entradaDeRaulTecleada();
        QVERIFY(w);
        engine::proReporteMostrar(31, false);
        QPointer<engine::APLwSysRep> vista = engine::APLwSysRep::abierta();
        QVERIFY(vista && vista->isVisible());
        QVERIFY(otra().cambiar("UPDATE Usuarios SET Nombre = ? WHERE Nombre = ?",
                               {"Ana Ruiz", "Ana Pérez"}));
        QVERIFY(otra().cambiar("INSERT INTO Usuarios (Nombre, Contraseña, Activo, AccesoKX) "
                               "VALUES (?, ?, ?, ?)",
                               {"Ana Pérez", data::Clave::hash("otra55"), true, true}));
        plataforma().alEjecutar = [](QDialog &d) {
            auto *opciones = qobject_cast<admin::APLwOpciones *>(&d);
            if (!opciones)
                return int(QDialog::Rejected);
            d.show();
            d.activateWindow();
            // Gone already as it opens, it closes at once.
            if (QTest::qWaitFor([opciones] { return opciones->activado(); }) && d.isVisible())
                clicComoPersona(opciones->findChild<QWidget *>("BotonAceptar"));
            return d.result();
        };
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        const qsizetype dichos = plataforma().textos().size();
        // Pressed where the focus is, as a person's keys go.
        QWidget *foco = QApplication::focusWidget();
        QTest::keyClick(foco && foco->window() == m_w ? foco : m_w, Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(plataforma().textos().mid(dichos),
                 QStringList{core::textoRegistroAusente("la cuenta 'Ana Pérez'")});
        QTRY_VERIFY(m->inicioTrasSesion());
        QTRY_VERIFY(w.isNull());
        QTRY_COMPARE(P::principales(), 0);
        m_w = nullptr;
        QVERIFY(vista.isNull() || !vista->isVisible());
        QCOMPARE(plataforma().textos().mid(dichos),
                 QStringList{core::textoRegistroAusente("la cuenta 'Ana Pérez'")});
        QCOMPARE(motivos(), motivosAntes);
        const QStringList copias = textosPendientes(data::Carpetas::recuperacion());
        QCOMPARE(copias.size(), 1);
        QFile copia(data::Carpetas::recuperacion() + copias.first());
        QVERIFY(copia.open(QIODevice::ReadOnly));
        QVERIFY(copia.readAll().contains("Motivo de Ra"));
        QCOMPARE(P::filas(m->inicioTrasSesion()), QStringList({"Ana Pérez", "Ana Ruiz", "Carla"}));
    }

    // The same end while the entry's pending copy cannot be written (its
    // folder is no folder): nothing is stored under the gone account's name.
    // The close prompt offers only the pending copy, says when it failed, and
    // comes back until the copy is kept or the person drops the entry ("No");
    // the window does not outlive its session.
    void cuentaAusenteSinCopiaPosible()
    {
        QVERIFY(entrar());
        const QStringList motivosAntes = motivos();
        QPointer<editor::APLwDocumentos> w = entradaDeRaulTecleada();
        QVERIFY(w);
        const QString carpeta = QDir::cleanPath(data::Carpetas::recuperacion());
        QVERIFY(QDir().rename(carpeta, carpeta + ".aparte"));
        QFile tapon(carpeta);
        QVERIFY(tapon.open(QIODevice::WriteOnly));
        tapon.close();
        QVERIFY(otra().cambiar("DELETE FROM Usuarios WHERE Nombre = ?", {"Ana Pérez"}));
        plataforma().alEjecutar = [](QDialog &d) {
            auto *opciones = qobject_cast<admin::APLwOpciones *>(&d);
            d.show();
            d.activateWindow();
            if (opciones && QTest::qWaitFor([opciones] { return opciones->activado(); }) &&
                d.isVisible())
                clicComoPersona(opciones->findChild<QWidget *>("BotonAceptar"));
            return d.result();
        };
        for (ui::Respuesta r :
             {ui::Respuesta::Aceptar, ui::Respuesta::Si, ui::Respuesta::Aceptar, ui::Respuesta::No})
            plataforma().respuestas.enqueue(r);
        qsizetype dichos = 0;
        QVERIFY(terminarCon(Qt::Key_O, &dichos));
        QTRY_VERIFY(w.isNull());
        QVERIFY(QFile::remove(carpeta));
        QVERIFY(QDir().rename(carpeta + ".aparte", carpeta));

        const QString pendiente = "¡Oh oh! usted realizó algunos cambios ¿desea guardarlos como "
                                  "PENDIENTE? y recuperar luego";
        QCOMPARE(plataforma().textos().mid(dichos),
                 QStringList({core::textoRegistroAusente("la cuenta 'Ana Pérez'"), pendiente,
                              QString::fromUtf8(core::kNoSeGuardo), pendiente}));
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(motivos(), motivosAntes);
    }

    // A new patient typed in the form, not saved, when the signed-in account
    // is found gone (renamed or deleted elsewhere) by Ctrl+W's password
    // change or by Ctrl+O's options: the session ends as closing the main
    // window does. The form asks its own question first; its row names no
    // account, so "Sí" stores it. The session cannot stay, so "Cancelar"
    // and a "Sí" its checks refuse ask again; only "No" drops what was typed.
    // Then the main window goes and the sign-in lists the accounts.
    void cuentaAusenteConPacienteNuevo_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<QString>("tecla");
        QTest::addColumn<QString>("respuestas"); // to the form's question, in turn
        QTest::addColumn<bool>("guardado");
        QTest::addColumn<bool>("completo"); // the first name typed
        for (const char *cambio : {"renombrada", "eliminada"})
            for (const char *tecla : {"Ctrl+W", "Ctrl+O"}) {
                QTest::addRow("%s, %s, sí", cambio, tecla)
                    << cambio << tecla << "sí" << true << true;
                QTest::addRow("%s, %s, no", cambio, tecla)
                    << cambio << tecla << "no" << false << true;
                QTest::addRow("%s, %s, cancelar y sí", cambio, tecla)
                    << cambio << tecla << "cancelar sí" << true << true;
            }
        QTest::addRow("sin primer nombre, sí y luego no") << "renombrada"
                                                          << "Ctrl+W"
                                                          << "sí no" << false << false;
    }

    void cuentaAusenteConPacienteNuevo()
    {
        QFETCH(QString, cambio);
        QFETCH(QString, tecla);
        QFETCH(QString, respuestas);
        QFETCH(bool, guardado);
        QFETCH(bool, completo);
        QVERIFY(entrar());
        clic("ModuloPAC_BRRBTN(1)");
        escribir("ModuloPAC_Form_ItemText(1)", "H8");
        escribir("ModuloPAC_Form_ItemText(2)", "80000888");
        escribir("ModuloPAC_Form_ItemText(3)", completo ? "Marta" : "");
        escribir("ModuloPAC_Form_ItemText(4)", "");
        escribir("ModuloPAC_Form_ItemText(5)", "Nieto");
        escribir("ModuloPAC_Form_ItemText(7)", "");
        QVERIFY(core::moduloPacientes().ZUVPACvFormDatosCambios());
        QVERIFY(cambio == "eliminada"
                    ? otra().cambiar("DELETE FROM Usuarios WHERE Nombre = ?", {"Ana Pérez"})
                    : otra().cambiar("UPDATE Usuarios SET Nombre = ? WHERE Nombre = ?",
                                     {"Ana Ruiz", "Ana Pérez"}));

        // The password change is typed whole and accepted; the options find
        // the account gone as they open.
        plataforma().alEjecutar = [](QDialog &d) {
            d.show();
            d.activateWindow();
            if (!QTest::qWaitForWindowActive(&d))
                return int(QDialog::Rejected);
            if (auto *opciones = qobject_cast<admin::APLwOpciones *>(&d)) {
                if (QTest::qWaitFor([opciones] { return opciones->activado(); }) && d.isVisible())
                    clicComoPersona(opciones->findChild<QWidget *>("BotonAceptar"));
            } else if (d.objectName() == "ZUVwContraseña") {
                const QStringList claves{"CLAVE", "nueva1", "nueva1"};
                for (int i = 1; i <= claves.size(); ++i) {
                    QWidget *caja = control(d, QString("ItemText(%1)").arg(i));
                    clicComoPersona(caja);
                    QTest::keyClicks(caja, claves.at(i - 1));
                }
                clicComoPersona(control(d, "BotonAceptar"));
            }
            return d.result();
        };
        // The account's message, then the form's question and, after a
        // refused "Sí", the form's reason; a run that keeps asking ends.
        plataforma().respuestas.enqueue(ui::Respuesta::Aceptar);
        for (const QString &r : respuestas.split(' ')) {
            plataforma().respuestas.enqueue(r == "sí"   ? ui::Respuesta::Si
                                            : r == "no" ? ui::Respuesta::No
                                                        : ui::Respuesta::Cancelar);
            if (r == "sí" && !completo)
                plataforma().respuestas.enqueue(ui::Respuesta::Aceptar);
        }
        qsizetype dichos = 0;
        QVERIFY(terminarCon(tecla == "Ctrl+W" ? Qt::Key_W : Qt::Key_O, &dichos));

        QStringList esperados{core::textoRegistroAusente("la cuenta 'Ana Pérez'")};
        for (const QString &r : respuestas.split(' ')) {
            esperados << QString::fromUtf8(core::kCambiosSinGuardar);
            if (r == "sí" && !completo)
                esperados << "faltan datos";
        }
        QStringList vistos = plataforma().textos().mid(dichos);
        for (QString &t : vistos)
            if (t.startsWith("¡Upps lo siento!, no se pudo guardar: revisa los datos marcados"))
                t = "faltan datos";
        QCOMPARE(vistos, esperados);
        QVERIFY(plataforma().respuestas.isEmpty());
        QCOMPARE(pares("SELECT NoHistoria, NoIdentificacion FROM Pacientes WHERE NoHistoria = "
                       "'H8'"),
                 guardado ? QStringList{"H8: 80000888"} : QStringList());
        QCOMPARE(P::filas(m->inicioTrasSesion()), cambio == "eliminada"
                                                      ? QStringList({"Carla"})
                                                      : QStringList({"Ana Ruiz", "Carla"}));
    }

    void entradaRetomada_data()
    {
        QTest::addColumn<QString>("cambio");
        QTest::addColumn<bool>("pregunta");
        QTest::addColumn<bool>("mismo");
        QTest::addColumn<QString>("guardada"); // the motivo row stored, "" none
        QTest::newRow("renombrado, es él") << "renombrado" << true << true << "H5: Motivo de Raúl";
        QTest::newRow("renombrado, no es él") << "renombrado" << true << false << "";
        QTest::newRow("otro número, es él")
            << "otro número" << true << true << "H9: Motivo de Raúl";
        QTest::newRow("su número a otro paciente, no es él")
            << "su número a otro paciente" << true << false << "";
        QTest::newRow("eliminado") << "eliminado" << false << false << "";
    }

    void entradaRetomada()
    {
        QFETCH(QString, cambio);
        QFETCH(bool, pregunta);
        QFETCH(bool, mismo);
        QFETCH(QString, guardada);
        QVERIFY(entrar());
        plataforma().alEjecutar = entrada_programa::confirmarGuardados;
        const QStringList motivosAntes = motivos();
        editor::APLwDocumentos *w = entradaDeRaulTecleada();
        QVERIFY(w);
        const QString campo = campoMotivo();
        QVERIFY(cambiarRaul(cambio));
        clicComoPersona(control<ui::BotonPlano>(*w, "BotonGuardar"));
        QTRY_COMPARE(avisos(kRaul), 1);
        QVERIFY(entrada_programa::cerrarEditores());
        const QDir carpeta(data::Carpetas::recuperacion());
        const QStringList copias = textosPendientes(carpeta.path());
        QCOMPARE(copias.size(), 1);

        // Taken up from the main menu's pending-documents window.
        m_w->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_w));
        plataforma().alEjecutar = [](QDialog &d) {
            auto *v = qobject_cast<editor::APLwDocumentosPendientes *>(&d);
            if (!v)
                return entrada_programa::confirmarGuardados(d);
            v->show();
            if (QTest::qWaitForWindowExposed(v)) {
                auto *listado = control<QTableWidget>(*v, "Listado");
                if (listado && listado->rowCount() == 1) {
                    clicFila(listado, 0);
                    clicComoPersona(control<ui::BotonPlano>(*v, "BotonRecuperar"));
                }
            }
            v->hide();
            return int(QDialog::Rejected);
        };
        const qsizetype textos = plataforma().textos().size();
        if (pregunta)
            plataforma().respuestas.enqueue(mismo ? ui::Respuesta::Si : ui::Respuesta::No);
        clic("BarraTituloBTN_Menu");
        clic("FormMenuBTN_DocumentosRecuperar");
        const QStringList dichos = plataforma().textos().mid(textos);
        QVERIFY2(!dichos.isEmpty(), "la toma no dijo nada");
        QCOMPARE(dichos.first().startsWith("¡Oh oh! el documento recuperado es del paciente"),
                 pregunta);
        QVERIFY(plataforma().respuestas.isEmpty());
        const QList<editor::APLwDocumentos *> retomadas = entrada_programa::editoresVisibles();
        if (guardada.isEmpty()) {
            // Nothing stored; the copy stays pending as it was.
            QCOMPARE(motivos(), motivosAntes);
            QCOMPARE(carpeta.entryList(QDir::Files), copias);
            return;
        }
        QCOMPARE(retomadas.size(), 1);
        editor::APLwDocumentos *r = retomadas.first();
        QVERIFY(QTest::qWaitForWindowExposed(r));
        QCOMPARE(control<QLineEdit>(*r, campo)->text(), QString("Motivo de Raúl"));
        r->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(r));
        clicComoPersona(control<ui::BotonPlano>(*r, "BotonGuardar"));
        QTRY_COMPARE(motivos(), motivosAntes + QStringList{guardada});
    }
};

QTEST_MAIN(TstOtraEstacion)
#include "tst_otraestacion.moc"
