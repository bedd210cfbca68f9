#include "admin/ListasOpciones.h"
#include "admin/ReglasOpciones.h"
#include "app/Programa.h"
#include "core/Servicios.h"
#include "data/Sesion.h"
#include "documents/PanelImagenes.h"
#include "documents/ReglasCampos.h"
#include "editor/APLwDocumentos.h"
#include "engine/Informe.h"
#include "fixtures/ClinicaPrueba.h"
#include "fixtures/Controles.h"
#include "fixtures/EntradaPrograma.h"
#include "fixtures/ImagenesMalas.h"
#include "patients/AdjuntosPAC.h"
#include "patients/ArchivosPaciente.h"
#include "patients/ModuloPrueba.h"
#include "patients/VentanaFalsa.h"
#include "structures/LectorPlantilla.h"
#include "structures/PlantillaDocumento.h"
#include "ui/BotonPlano.h"
#include "ui/Rejilla.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace
{

// What lies at the name a road lists or reads in a shared folder.
enum class Caso {
    Comun,            // a regular file
    EnlaceDentro,     // a second name of a file of the same folder
    EnlaceFuera,      // a link to a file outside every program folder
    EnlaceSubcarpeta, // a link to a file of a folder inside the shared one
    NombreParecido,   // the name with its extension in capitals: another file
    EnlaceCarpeta,    // a link to a folder outside every program folder
    EnlaceRoto,       // a link to a file that is not there
};

// What a folder of the templates browser became while it was listed.
enum class Carpeta {
    Igual,        // still the same folder
    EnlaceDentro, // a link to another folder of the templates folder
    EnlaceFuera,  // a link to a folder outside every program folder
    EnlaceRoto,   // a link to a folder that is not there
    Borrada,      // gone
    Archivo,      // a file now
};

// The shared folders' one wording for a link they do not read through.
const char *const kEnlace = "es un enlace a otro archivo: no se lee a través de un enlace";

} // namespace

Q_DECLARE_METATYPE(Caso)
Q_DECLARE_METATYPE(Carpeta)

// Every road that lists or reads a file of a shared folder (the data
// folder's Plantillas, Archivo and Referencias) takes a regular file, and a
// link only as a second name of a file of that same folder (a template under
// two names, as templates always were); a link that leads anywhere else is
// not offered by a listing, and a read refuses it in the shared folders' one
// wording, naming it: never the file it leads to.
class TstCarpetasCompartidas : public QObject
{
    Q_OBJECT

    std::unique_ptr<ClinicaPrueba> m_clinica;
    std::optional<PacientesAlojados> m_pacientes;
    QTemporaryDir m_dir;
    int m_entrada = 0;

    PlataformaPrueba &plataforma() { return *m_clinica->plataforma(); }
    QString carpeta(const char *nombre) const { return m_dir.path() + "/" + nombre + "/"; }

    // What a road gave: whether it offered or read the file, and what it said.
    struct Dicho {
        bool tomado = false;
        QString mensaje;
    };
    // A road on the name `nombre` of the shared folder `carpeta` (ending in
    // '/'); `preparar` puts the case at the name, and may be run late (after
    // a listing, as a file replaced while the list is shown).
    using Camino =
        std::function<Dicho(TstCarpetasCompartidas &t, const QString &carpeta,
                            const QString &nombre, const std::function<void()> &preparar)>;

    static QByteArray contenido(const QString &nombre)
    {
        if (nombre.endsWith(".mvvpdc"))
            return "EVOLUCION\r\n[motivo]\r\ncontrol\r\n";
        if (nombre.endsWith(".pdf"))
            return "%PDF-1.4\n%%EOF\n";
        return imagenesmalas::codificada(imagenesmalas::conDetalle(40, 30), "PNG");
    }

    // Puts `caso` at `carpeta` + `nombre`; false when it could not.
    bool poner(Caso caso, const QString &carpeta, const QString &nombre)
    {
        const QString ruta = carpeta + nombre;
        QFile::remove(ruta);
        const QByteArray bytes = contenido(nombre);
        switch (caso) {
        case Caso::Comun:
            return imagenesmalas::escribir(ruta, bytes);
        case Caso::EnlaceDentro:
            return imagenesmalas::escribir(carpeta + "original-" + nombre, bytes) &&
                   QFile::link(carpeta + "original-" + nombre, ruta);
        case Caso::EnlaceFuera:
            return QDir().mkpath(m_dir.path() + "/fuera") &&
                   imagenesmalas::escribir(m_dir.path() + "/fuera/" + nombre, bytes) &&
                   QFile::link(m_dir.path() + "/fuera/" + nombre, ruta);
        case Caso::EnlaceSubcarpeta:
            return QDir().mkpath(carpeta + "sub") &&
                   imagenesmalas::escribir(carpeta + "sub/" + nombre, bytes) &&
                   QFile::link(carpeta + "sub/" + nombre, ruta);
        case Caso::NombreParecido: {
            const QFileInfo f(ruta);
            return imagenesmalas::escribir(
                carpeta + f.completeBaseName() + "." + f.suffix().toUpper(), bytes);
        }
        case Caso::EnlaceCarpeta:
            return QDir().mkpath(m_dir.path() + "/fuera") &&
                   imagenesmalas::escribir(m_dir.path() + "/fuera/" + nombre, bytes) &&
                   QFile::link(m_dir.path() + "/fuera", ruta);
        case Caso::EnlaceRoto:
            return QFile::link(enlaceRoto(nombre), ruta);
        }
        return false;
    }

    QString enlaceRoto(const QString &nombre) const
    {
        return m_dir.path() + "/fuera/no-existe-" + nombre;
    }

    // The patient's attached files in the store.
    int adjuntos()
    {
        const data::ResultadoBd r = data::Bd::consultar(
            m_clinica->cadenaDatos(),
            "SELECT COUNT(*) AS n FROM DocumentosAdjuntos WHERE NoHistoria = ?", {"1234"});
        return r.ok ? r.valor(0, "n").toInt() : -1;
    }

    // "Documentos adjuntos" › "Insertar plantilla" on the patient's window,
    // and a double click on each row named in `pasos` in turn (folders, then
    // a template); `preparar` replaces the last one while the list is shown.
    // What the browser lists at the end goes to `listado` (may be null).
    Dicho explorar(const QStringList &pasos, const std::function<void()> &preparar,
                   QStringList *listado = nullptr)
    {
        if (!m_clinica->ejecutar("DELETE FROM DocumentosAdjuntos WHERE NoHistoria = ?", {"1234"}))
            return Dicho{false, "sin borrar"};
        // The patient open in the program, whose form is shown.
        data::sesion().ZUVGLvPacienteNoHistoria = "1234";
        data::sesion().ZUVGLvPacienteNombre = "Paciente Ejemplo";
        if (!mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "900") ||
            mod().ZUVPACvFormDatosProceso() != 2)
            return Dicho{false, "sin paciente"};
        QWidget *raiz = m_pacientes->ventana.raiz.get();
        raiz->show();
        if (!QTest::qWaitForWindowExposed(raiz))
            return Dicho{false, "sin ventana"};
        form().desplazamiento()->setValue(100);
        ui::BotonPlano *boton = form().botonAdjuntos(1);
        if (raiz->childAt(boton->mapTo(raiz, boton->rect().center())) != boton)
            return Dicho{false, "botón tapado"};
        QTest::mouseClick(boton, Qt::LeftButton, {}, boton->rect().center());
        ui::Rejilla *lista = form().plantillasLista();
        for (int n = 0; n < pasos.size(); ++n) {
            const int fila = filas(lista).indexOf(pasos.at(n)) + 1;
            if (!lista->isVisible() || fila == 0)
                return Dicho{false, "no listada: " + pasos.at(n)};
            if (n == pasos.size() - 1)
                preparar();
            const QPoint centro = lista->visualRect(lista->model()->index(fila - 1, 0)).center();
            QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
            QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
        }
        if (listado)
            *listado = filas(lista);
        const Dicho r{adjuntos() == 1, plataforma().textos().join(" | ")};
        form().plantillas()->hide();
        raiz->hide();
        return r;
    }

    // "Documentos adjuntos" › "Abrir" on the attached file `archivo` of the
    // patient's window, which `preparar` puts in place beforehand.
    Dicho abrirAdjunto(const QString &archivo, const std::function<void()> &preparar)
    {
        preparar();
        if (!m_clinica->ejecutar("DELETE FROM DocumentosAdjuntos WHERE NoHistoria = ?", {"1234"}) ||
            !m_clinica->ejecutar("INSERT INTO DocumentosAdjuntos (NoHistoria, Nombre, Archivo, "
                                 "RegistroFecha, RegistroUsuario) VALUES (?, ?, ?, ?, ?)",
                                 {"1234", "Informe", archivo,
                                  QDateTime(QDate(2024, 3, 5), QTime(9, 0)), "Administrador"}))
            return Dicho{false, "sin fila"};
        data::sesion().ZUVGLvPacienteNoHistoria = "1234";
        data::sesion().ZUVGLvPacienteNombre = "Paciente Ejemplo";
        if (!mod().proPAC_FormDatos_Mostrar("NoIdentificacion", "900"))
            return Dicho{false, "sin paciente"};
        plataforma().mensajes.clear();
        QWidget *raiz = m_pacientes->ventana.raiz.get();
        raiz->show();
        if (!QTest::qWaitForWindowExposed(raiz))
            return Dicho{false, "sin ventana"};
        form().desplazamiento()->setValue(100);
        ui::Rejilla *lista = form().adjuntos();
        if (lista->filas() != 1)
            return Dicho{false, "sin listar"};
        // The row chosen as the attachments' own tests choose it; "Abrir" clicked.
        lista->setFilaSeleccionada(1);
        ui::BotonPlano *abrir = form().botonAdjuntos(3);
        if (raiz->childAt(abrir->mapTo(raiz, abrir->rect().center())) != abrir ||
            !abrir->isEnabled())
            return Dicho{false, "sin elegir"};
        clicComoPersona(abrir);
        const Dicho r{!plataforma().direcciones.isEmpty(), plataforma().textos().join(" | ")};
        plataforma().direcciones.clear();
        raiz->hide();
        return r;
    }

    static editor::APLwDocumentos *editorNuevo(int mostrando = 0)
    {
        return entrada_programa::abrirEditor(entrada_programa::parametrosEvolucion(mostrando));
    }

    // An entry of the patient stored with one picture, the file `archivo`.
    bool entradaConImagen(const QString &archivo)
    {
        const int no = ++m_entrada;
        return entrada_programa::guardarEvolucion(*m_clinica, no, "control") &&
               m_clinica->ejecutar("INSERT INTO DocumentosD (NoHistoria, NoDocumento, Nombre, "
                                   "Archivo) VALUES (?, ?, ?, ?)",
                                   {"1234", no, "Rx", archivo});
    }

    static QStringList filas(const ui::Rejilla *lista)
    {
        QStringList r;
        for (int f = 1; f <= lista->filas(); ++f)
            r << lista->celda(f, 1);
        return r;
    }

    // The roads, by the folder they read.
    struct Fila {
        const char *nombre;
        const char *carpeta;
        const char *archivo;
        bool lista; // a listing: it offers the file or not, and says nothing
        Camino camino;
        // A listing by the files' extension, whose readers then build the
        // name from what it offers.
        bool porExtension = false;
        // Only a name that leads to a file reaches the road (the attachments'
        // list announces any other as missing).
        bool soloArchivos = false;
    };

    static QVector<Fila> caminos()
    {
        const auto dicho = [](bool ok, const QString &error) { return Dicho{ok, error}; };
        return {
            // "Imagen desde plantillas...": the list, and "Agregar imagen" on a
            // row whose file became a link while the list was shown.
            {"imágenes de plantillas, la lista", "Plantillas", "Rx.mvvpdd", true,
             [](TstCarpetasCompartidas &, const QString &, const QString &nombre,
                const std::function<void()> &preparar) {
                 preparar();
                 editor::APLwDocumentos *w = editorNuevo();
                 if (!w)
                     return Dicho{false, "sin editor"};
                 control<ui::BotonPlano>(*w, "BotonAgregar")->click();
                 control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 6)->click();
                 const bool ofrecida = filas(control<ui::Rejilla>(*w, "BotonAgregarMenuImagLST"))
                                           .contains(QFileInfo(nombre).completeBaseName());
                 entrada_programa::cerrarEditores();
                 return Dicho{ofrecida, QString()};
             },
             true},
            {"imágenes de plantillas, agregar imagen", "Plantillas", "Rx.mvvpdd", false,
             [](TstCarpetasCompartidas &t, const QString &carpeta, const QString &nombre,
                const std::function<void()> &preparar) {
                 if (!t.poner(Caso::Comun, carpeta, nombre))
                     return Dicho{false, "sin archivo"};
                 editor::APLwDocumentos *w = editorNuevo();
                 if (!w)
                     return Dicho{false, "sin editor"};
                 control<ui::BotonPlano>(*w, "BotonAgregar")->click();
                 control<ui::BotonPlano>(*w, "BotonAgregarMenuBTN", 6)->click();
                 preparar();
                 auto *lista = control<ui::Rejilla>(*w, "BotonAgregarMenuImagLST");
                 lista->setFilaSeleccionada(
                     filas(lista).indexOf(QFileInfo(nombre).completeBaseName()) + 1);
                 control<ui::BotonPlano>(*w, "BotonAgregarMenuImagBTN")->click();
                 const auto *panel = control<documents::PanelImagenes>(*w, "PanelImagenes");
                 const Dicho r{panel->ZUVDOCvImagenesCant() == 1,
                               t.plataforma().textos().join(" | ")};
                 entrada_programa::cerrarEditores();
                 return r;
             }},
            {"imágenes de una entrada guardada", "Archivo", "1234DOC001IMG01.mvvdd", false,
             [](TstCarpetasCompartidas &t, const QString &, const QString &nombre,
                const std::function<void()> &preparar) {
                 preparar();
                 if (!t.entradaConImagen(nombre))
                     return Dicho{false, "sin entrada"};
                 editor::APLwDocumentos *w = editorNuevo(t.m_entrada);
                 if (!w)
                     return Dicho{false, "sin editor"};
                 const auto *panel = control<documents::PanelImagenes>(*w, "PanelImagenes");
                 const Dicho r{panel->ZUVDOCvImagenesCant() == 1,
                               t.plataforma().textos().join(" | ")};
                 entrada_programa::cerrarEditores();
                 return r;
             }},
            {"plantillas de un documento, la lista", "Plantillas", "Control.mvvpdc", true,
             [](TstCarpetasCompartidas &, const QString &carpeta, const QString &,
                const std::function<void()> &preparar) {
                 preparar();
                 return Dicho{
                     structures::listarPlantillas(carpeta, "EVOLUCION").contains("Control"),
                     QString()};
             },
             true},
            {"plantillas de las opciones, la lista", "Plantillas", "Control.mvvpdc", true,
             [](TstCarpetasCompartidas &, const QString &carpeta, const QString &,
                const std::function<void()> &preparar) {
                 preparar();
                 return Dicho{admin::ListasOpciones::plantillas(carpeta).contains("Control"),
                              QString()};
             },
             true},
            {"plantillas de los adjuntos, el explorador", "Plantillas", "Informe.pdf", true,
             [](TstCarpetasCompartidas &, const QString &carpeta, const QString &nombre,
                const std::function<void()> &preparar) {
                 preparar();
                 const auto entradas = patients::AdjuntosPAC::entradasPlantillas(carpeta, carpeta);
                 bool ofrecido = false;
                 for (const patients::EntradaPlantilla &e :
                      entradas.value_or(QVector<patients::EntradaPlantilla>()))
                     ofrecido = ofrecido || e.nombre == nombre;
                 return Dicho{ofrecido, QString()};
             }},
            {"plantillas de los adjuntos, elegir", "Plantillas", "Informe.pdf", false,
             [](TstCarpetasCompartidas &t, const QString &carpeta, const QString &nombre,
                const std::function<void()> &preparar) {
                 if (!t.poner(Caso::Comun, carpeta, nombre))
                     return Dicho{false, "sin archivo"};
                 return t.explorar({nombre}, preparar);
             }},
            {"documento adjunto, abrir", "Archivo", "1234DA050324090000 - Informe.pdf", false,
             [](TstCarpetasCompartidas &t, const QString &, const QString &nombre,
                const std::function<void()> &preparar) { return t.abrirAdjunto(nombre, preparar); },
             false, true},
            {"imagen de un campo", "Plantillas", "Esquema.png", true,
             [](TstCarpetasCompartidas &, const QString &carpeta, const QString &nombre,
                const std::function<void()> &preparar) {
                 preparar();
                 return Dicho{documents::buscarImagenPlantilla(carpeta, nombre).estado ==
                                  documents::ImagenPlantilla::Estado::Encontrada,
                              QString()};
             }},
            {"plantilla aplicada o mostrada", "Plantillas", "Control.mvvpdc", false,
             [dicho](TstCarpetasCompartidas &, const QString &carpeta, const QString &nombre,
                     const std::function<void()> &preparar) {
                 preparar();
                 QStringList lineas;
                 QString error;
                 const bool ok = structures::leerLineasPlantilla(carpeta + nombre, &lineas, &error);
                 return dicho(ok, error);
             }},
            {"plantilla de las opciones", "Plantillas", "Control.mvvpdc", false,
             [dicho](TstCarpetasCompartidas &, const QString &carpeta, const QString &,
                     const std::function<void()> &preparar) {
                 preparar();
                 QString linea;
                 data::ErrorBd error;
                 const bool ok = admin::primeraLineaPlantilla(carpeta, "Control", &linea, &error);
                 return dicho(ok, error.descripcion);
             }},
            {"foto o encabezado de la ficha del paciente", "Archivo", "1234DP.mvvdd", false,
             [dicho](TstCarpetasCompartidas &, const QString &carpeta, const QString &nombre,
                     const std::function<void()> &preparar) {
                 preparar();
                 QString error;
                 const bool ok = patients::archivos::esImagen(carpeta + nombre, &error);
                 return dicho(ok, error);
             }},
            {"firma o encabezado de un informe", "Referencias", "ZUV_infimgtop.res", false,
             [dicho](TstCarpetasCompartidas &, const QString &carpeta, const QString &nombre,
                     const std::function<void()> &preparar) {
                 preparar();
                 engine::Control c;
                 QString error;
                 const bool ok = c.cargarImagen(carpeta + nombre, &error);
                 return dicho(ok, error);
             }},
        };
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_clinica = std::make_unique<ClinicaPrueba>();
        QVERIFY(m_clinica->valida());
        QVERIFY(app::instalarPrograma().isEmpty());
        QCOMPARE(entrada_programa::crearEvolucion(*m_clinica), QString());
        QVERIFY(m_clinica->agregarPaciente("1234", "Paciente Ejemplo", "900"));
        m_pacientes.emplace();
    }
    void cleanupTestCase() { m_pacientes.reset(); }

    void init()
    {
        for (const char *c : {"Archivo", "Plantillas", "Referencias"})
            QDir(carpeta(c)).removeRecursively();
        QDir(m_dir.path() + "/fuera").removeRecursively();
        // "Archivo/" and "Plantillas/" made again under the test's folder, as
        // carpeta() names them.
        QVERIFY(m_clinica->sesionDeDocumentos(QDate(2024, 3, 5), m_dir.path()));
        QVERIFY(QDir().mkpath(carpeta("Referencias")));
        data::Sesion &s = data::sesion();
        s.ZUVGLvPermisoAdjuntosAcceso = true;
        s.ZUVGLvPermisoAdjuntosCrear = true;
        s.ZUVGLvOpcAdjuntoModificar = false;
        s.ZUVGLvPacientesFormatoEdad = "Años";
        s.ZUVGLvCarpetaReferencias = carpeta("Referencias");
        plataforma().mensajes.clear();
    }

    void enlacesDeCarpetasCompartidas_data()
    {
        QTest::addColumn<int>("fila");
        QTest::addColumn<Caso>("caso");
        const QVector<Fila> f = caminos();
        for (int i = 0; i < f.size(); ++i) {
            QTest::addRow("%s, archivo común", f.at(i).nombre) << i << Caso::Comun;
            QTest::addRow("%s, enlace a otro archivo de la carpeta", f.at(i).nombre)
                << i << Caso::EnlaceDentro;
            QTest::addRow("%s, enlace fuera de la carpeta", f.at(i).nombre)
                << i << Caso::EnlaceFuera;
            QTest::addRow("%s, enlace a una subcarpeta", f.at(i).nombre)
                << i << Caso::EnlaceSubcarpeta;
            if (!f.at(i).soloArchivos) {
                QTest::addRow("%s, enlace a una carpeta", f.at(i).nombre)
                    << i << Caso::EnlaceCarpeta;
                QTest::addRow("%s, enlace roto", f.at(i).nombre) << i << Caso::EnlaceRoto;
            }
            // Only the exact name is read: a look-alike is not offered.
            if (f.at(i).porExtension)
                QTest::addRow("%s, extensión en mayúsculas", f.at(i).nombre)
                    << i << Caso::NombreParecido;
        }
    }
    void enlacesDeCarpetasCompartidas()
    {
        QFETCH(int, fila);
        QFETCH(Caso, caso);
        const Fila f = caminos().at(fila);
        const QString dir = carpeta(f.carpeta);
        const QString nombre = f.archivo;
        bool puesto = true;
        const Dicho d = f.camino(*this, dir, nombre, [&] { puesto = poner(caso, dir, nombre); });
        QVERIFY2(puesto, "the case could not be put in the folder");
        const bool tomado = caso == Caso::Comun || caso == Caso::EnlaceDentro;
        QVERIFY2(d.tomado == tomado, qPrintable(d.mensaje));
        if (tomado) {
            QVERIFY2(d.mensaje.isEmpty(), qPrintable(d.mensaje));
            return;
        }
        if (f.lista)
            return; // not offered, and nothing to say
        QVERIFY2(d.mensaje.contains(dir + nombre), qPrintable(d.mensaje));
        if (caso == Caso::EnlaceRoto) {
            QVERIFY2(d.mensaje.contains(
                         QString("es un enlace a %1, que no existe").arg(enlaceRoto(nombre))),
                     qPrintable(d.mensaje));
            return;
        }
        QVERIFY2(d.mensaje.contains(QString::fromUtf8(kEnlace)), qPrintable(d.mensaje));
        QVERIFY2(!d.mensaje.contains(m_dir.path() + "/fuera") && !d.mensaje.contains("/sub/"),
                 qPrintable(d.mensaje));
    }

    // The templates browser enters a folder of the templates folder, a link
    // included, only while it leads inside it, and attaches a file only from
    // such a folder: a folder that changed after it was listed is not
    // entered, nor a file in it attached, and the user is told why, in the
    // words of the shared folders' reader.
    void carpetasDelExplorador_data()
    {
        QTest::addColumn<QStringList>("pasos");
        QTest::addColumn<Carpeta>("cambio");
        QTest::addColumn<QString>("dicho"); // %1: the folder's path, %2: the root's
        const QStringList entrar{"sub"};
        const QStringList elegir{"sub", "Informe.pdf"};
        const QString fuera = "La carpeta %1 lleva por un enlace fuera de %2";
        QTest::newRow("entrar, la misma carpeta") << entrar << Carpeta::Igual << QString();
        QTest::newRow("entrar, enlace dentro") << entrar << Carpeta::EnlaceDentro << QString();
        QTest::newRow("entrar, enlace fuera") << entrar << Carpeta::EnlaceFuera << fuera;
        QTest::newRow("entrar, enlace roto")
            << entrar << Carpeta::EnlaceRoto << QString("La carpeta %1 es un enlace a ");
        QTest::newRow("entrar, borrada")
            << entrar << Carpeta::Borrada << QString("No se encontró la carpeta %1.");
        QTest::newRow("entrar, ahora un archivo")
            << entrar << Carpeta::Archivo << QString("%1 no es una carpeta.");
        QTest::newRow("elegir, la misma carpeta") << elegir << Carpeta::Igual << QString();
        QTest::newRow("elegir, enlace dentro") << elegir << Carpeta::EnlaceDentro << QString();
        QTest::newRow("elegir, enlace fuera") << elegir << Carpeta::EnlaceFuera << fuera;
        QTest::newRow("elegir, borrada")
            << elegir << Carpeta::Borrada << QString("No se encontró la carpeta %1.");
        // Up from sub/hondo once sub is gone or changed.
        const QStringList subir{"sub", "hondo", "Ir a carpeta anterior"};
        QTest::newRow("subir, la misma carpeta") << subir << Carpeta::Igual << QString();
        QTest::newRow("subir, enlace fuera") << subir << Carpeta::EnlaceFuera << fuera;
        QTest::newRow("subir, borrada")
            << subir << Carpeta::Borrada << QString("No se encontró la carpeta %1.");
    }
    void carpetasDelExplorador()
    {
        QFETCH(QStringList, pasos);
        QFETCH(Carpeta, cambio);
        QFETCH(QString, dicho);
        const QString raiz = carpeta("Plantillas");
        const QString sub = raiz + "sub";
        const QString otra = m_dir.path() + "/fuera";
        for (const QString &d : {sub, raiz + "otra", otra}) {
            QVERIFY(QDir().mkpath(d));
            QVERIFY(imagenesmalas::escribir(d + "/Informe.pdf", contenido("Informe.pdf")));
        }
        QVERIFY(QDir().mkpath(sub + "/hondo"));
        bool puesto = true;
        const auto cambiar = [&] {
            if (cambio == Carpeta::Igual)
                return;
            puesto = QDir(sub).removeRecursively();
            if (cambio == Carpeta::EnlaceDentro)
                puesto = puesto && QFile::link(raiz + "otra", sub);
            else if (cambio == Carpeta::EnlaceFuera)
                puesto = puesto && QFile::link(otra, sub);
            else if (cambio == Carpeta::EnlaceRoto)
                puesto = puesto && QFile::link(otra + "/no-existe", sub);
            else if (cambio == Carpeta::Archivo)
                puesto = puesto && imagenesmalas::escribir(sub, "x");
        };
        QStringList listado;
        const Dicho d = explorar(pasos, cambiar, &listado);
        QVERIFY(puesto);
        const bool eligiendo = pasos.size() == 2 && pasos.last() == "Informe.pdf";
        if (dicho.isEmpty()) {
            QVERIFY2(d.mensaje.isEmpty(), qPrintable(d.mensaje));
            QVERIFY2(eligiendo ? d.tomado : listado.contains("Informe.pdf"),
                     qPrintable(listado.join(", ")));
            return;
        }
        const QString esperado =
            QString(dicho).replace("%1", sub).replace("%2", QDir::cleanPath(raiz));
        QVERIFY2(d.mensaje.contains(esperado), qPrintable(d.mensaje + " ≠ " + esperado));
        QVERIFY(!d.tomado);
        QVERIFY2(!listado.contains("Informe.pdf") || eligiendo, qPrintable(listado.join(", ")));
        if (cambio == Carpeta::EnlaceFuera)
            QVERIFY2(d.mensaje.endsWith(": no se lee a través de un enlace.") &&
                         !d.mensaje.contains(otra),
                     qPrintable(d.mensaje));
    }
};

QTEST_MAIN(TstCarpetasCompartidas)
#include "tst_carpetascompartidas.moc"
