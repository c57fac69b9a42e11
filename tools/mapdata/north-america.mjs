// The sovereign countries of North America, Central America and the Caribbean: the 23 members
// of the United Nations that the UN's geographic regions put there. Greenland, Puerto Rico and
// the other dependencies are drawn as land and asked nowhere. Names in French as France's and
// Quebec's official lists write them; capitals' places from GeoNames.
import { lccN } from './make_map.mjs';

const C = (key, source, en, fr, capital, places, extra = {}) => ({
  key, source, en, fr,
  capital: typeof capital === 'string' ? { en: capital, fr: capital } : capital,
  places, ...extra,
});

const items = [
  C('AG', 'ATG', 'Antigua and Barbuda', 'Antigua-et-Barbuda', { en: "Saint John's", fr: 'Saint John’s' }, []),
  C('BS', 'BHS', 'Bahamas', 'Bahamas', 'Nassau', []),
  C('BB', 'BRB', 'Barbados', 'Barbade', 'Bridgetown', []),
  C('BZ', 'BLZ', 'Belize', 'Belize', 'Belmopan', ['Belmopan']),
  C('CA', 'CAN', 'Canada', 'Canada', 'Ottawa', ['Calgary', 'Saskatoon', 'Prince George']),
  C('CR', 'CRI', 'Costa Rica', 'Costa Rica', { en: 'San José', fr: 'San José', geonames: 'San José@08' }, ['Liberia', 'Turrialba']),
  C('CU', 'CUB', 'Cuba', 'Cuba', { en: 'Havana', fr: 'La Havane' }, ['Camagüey', 'Santa Clara', 'Holguín']),
  C('DM', 'DMA', 'Dominica', 'Dominique', 'Roseau', []),
  C('DO', 'DOM', 'Dominican Republic', 'République dominicaine', { en: 'Santo Domingo', fr: 'Saint-Domingue' }, ['Santiago de los Caballeros']),
  C('SV', 'SLV', 'El Salvador', 'Salvador', 'San Salvador', ['Santa Ana', 'San Miguel']),
  C('GD', 'GRD', 'Grenada', 'Grenade', { en: "St. George's", fr: 'Saint-Georges', geonames: "Saint George's" }, []),
  C('GT', 'GTM', 'Guatemala', 'Guatemala', { en: 'Guatemala City', fr: 'Guatemala' }, ['Cobán', 'Quetzaltenango', 'Flores']),
  C('HT', 'HTI', 'Haiti', 'Haïti', 'Port-au-Prince', ['Hinche']),
  C('HN', 'HND', 'Honduras', 'Honduras', 'Tegucigalpa', ['San Pedro Sula', 'Juticalpa', 'Comayagua']),
  C('JM', 'JAM', 'Jamaica', 'Jamaïque', 'Kingston', ['Mandeville']),
  C('MX', 'MEX', 'Mexico', 'Mexique', { en: 'Mexico City', fr: 'Mexico' }, ['Monterrey@19', 'Guadalajara', 'Chihuahua@06']),
  C('NI', 'NIC', 'Nicaragua', 'Nicaragua', 'Managua', ['León', 'Matagalpa', 'Juigalpa']),
  C('PA', 'PAN', 'Panama', 'Panama', { en: 'Panama City', fr: 'Panama' }, ['David', 'Santiago de Veraguas']),
  C('KN', 'KNA', 'Saint Kitts and Nevis', 'Saint-Christophe-et-Niévès', 'Basseterre', []),
  C('LC', 'LCA', 'Saint Lucia', 'Sainte-Lucie', 'Castries', []),
  C('VC', 'VCT', 'Saint Vincent and the Grenadines', 'Saint-Vincent-et-les-Grenadines', 'Kingstown', []),
  C('TT', 'TTO', 'Trinidad and Tobago', 'Trinité-et-Tobago', { en: 'Port of Spain', fr: 'Port-d’Espagne' }, ['Chaguanas']),
  C('US', 'USA', 'United States', 'États-Unis', { en: 'Washington, D.C.', fr: 'Washington', geonames: 'Washington@DC' }, ['Denver@CO', 'Dallas@TX', 'Fairbanks']),
];

// Names broken where they read best in a callout.
const placed = {
  AG: { linesEn: ['Antigua and', 'Barbuda'], linesFr: ['Antigua-et-', 'Barbuda'] },
  KN: { linesEn: ['Saint Kitts', 'and Nevis'], linesFr: ['Saint-', 'Christophe-', 'et-Niévès'] },
  VC: { linesEn: ['Saint Vincent', 'and the', 'Grenadines'], linesFr: ['Saint-Vincent-', 'et-les-', 'Grenadines'] },
  TT: { linesEn: ['Trinidad and', 'Tobago'], linesFr: ['Trinité-et-', 'Tobago'] },
  DO: { linesEn: ['Dominican', 'Republic'], linesFr: ['République', 'dominicaine'] },
  US: { linesEn: ['United States'], linesFr: ['États-Unis'] },
};
for (const it of items) Object.assign(it, placed[it.key] || {});

export default {
  namesMapTextSize: 9,
  // The small countries' callouts: in the Atlantic for the islands, in the Pacific for the
  // isthmus, each in the free place nearest its marker.
  autoCallouts: [
    { keys: ['BS', 'CU', 'DO', 'HT', 'JM', 'KN', 'AG', 'DM', 'LC', 'VC', 'BB', 'GD', 'TT'],
      slots: [[492, 350], [492, 310], [492, 270], [492, 230], [492, 190], [492, 150], [492, 110],
        [572, 110], [572, 150], [572, 190], [572, 230], [572, 270], [572, 310]] },
    { keys: ['GT', 'SV', 'BZ', 'HN', 'CR', 'PA'],
      slots: [[120, 440], [180, 440], [120, 404], [180, 404], [120, 368], [180, 368]] },
  ],
  title: { en: 'North America', fr: 'L’Amérique du Nord' },
  itemNoun: { en: 'country', fr: 'pays' },
  // The program's texts naming the items, in this map's words (see the README).
  texts: {
    "pickItems": {
      "en": "Pick Countries",
      "fr": "Situer les pays"
    },
    "pickNames": {
      "en": "Pick Names",
      "fr": "Nommer les pays"
    },
    "pickItemsHighScores": {
      "en": "Pick Countries High Scores",
      "fr": "Palmarès – Situer les pays"
    },
    "findAllHighScores": {
      "en": "Find All Countries High Scores",
      "fr": "Palmarès – Tout trouver"
    },
    "pickNamesHighScores": {
      "en": "Pick Names High Scores",
      "fr": "Palmarès – Nommer les pays"
    },
    "erasePickItems": {
      "en": "Erase Pick Countries",
      "fr": "Vider « Situer »"
    },
    "clearPickItems": {
      "en": "Clear The Pick Countries High Score List?",
      "fr": "Vider le palmarès de « Situer les pays »?"
    },
    "clearFindAll": {
      "en": "Clear The Find All Countries High Score List?",
      "fr": "Vider le palmarès de « Tout trouver »?"
    },
    "clearPickNames": {
      "en": "Clear The Pick Names High Score List?",
      "fr": "Vider le palmarès de « Nommer les pays »?"
    },
    "itemOnMap": {
      "en": "country on the map",
      "fr": "pays sur la carte"
    },
    "mapWithNames": {
      "en": "map with country names",
      "fr": "carte avec les noms des pays"
    },
    "leaveShapes": {
      "en": "Leave 3D Country shapes on the map as you play",
      "fr": "Laisser les pays en 3D sur la carte"
    },
    "allItems": {
      "en": "all the Countries of North America",
      "fr": "tous les pays de l’Amérique du Nord"
    },
    "menuTagline": {
      "en": "Choose a game and find your way across North America",
      "fr": "Choisis un jeu et pars à la découverte de l’Amérique du Nord"
    },
    "pupilsByItem": {
      "en": "Pupils by country",
      "fr": "Élèves par pays"
    },
    "itemRecord": {
      "en": "Record of the chosen country",
      "fr": "Bilan du pays choisi"
    },
    "pupilItemRecord": {
      "en": "Record of the chosen pupil and country",
      "fr": "Bilan de l’élève et du pays choisis"
    },
    "itemsWrong": {
      "en": [
        "%n country wrong",
        "%n countries wrong"
      ],
      "fr": [
        "%n pays raté",
        "%n pays ratés"
      ]
    },
    "megaBonus": {
      "en": [
        "Mega Bonus for All Countries = %n point",
        "Mega Bonus for All Countries = %n points"
      ],
      "fr": [
        "Mégaboni sans faute = %n point",
        "Mégaboni sans faute = %n points"
      ]
    },
    "items": {
      "en": [
        "%n country",
        "%n countries"
      ],
      "fr": [
        "%n pays",
        "%n pays"
      ]
    }
  },
  // Canada's 60 seconds for 13 items, scaled: round(60 x 23 / 13).
  scoring: { bonusSeconds: 106 },
  files: { items: 'countries.geojson' },
  itemLayer: 'countries',
  items,
  country: (it) => it.key,
  admin1: () => undefined,
  projection: { n: lccN(20, 60), lon0_deg: -96 },
  projectionText: 'Lambert conformal conic on a sphere, standard parallels 20 N and 60 N, centred on 96 W',
  fitText: 'the countries (without Hawaii and the Aleutians west of 172 W) fill the map box less a margin, centred',
  fitBounds: [-172, 5, -50, 84],
  // Hawaii lies far out in the Pacific: the United States map has it.
  dropBounds: [[-161, 18, -154, 23]],
  autoMarkers: ['GT', 'SV', 'BZ', 'HN', 'CR', 'PA', 'CU', 'BS', 'JM', 'HT', 'DO', 'KN', 'AG', 'DM', 'LC', 'VC', 'BB', 'GD', 'TT'],
  frame: [4, 4, 615, 464],
  graticule: { parallels: [10, 80, 10], meridians: [-180, 0, 10], west: -200, east: 0, south: 0, north: 84 },
  palette: ['#f3e38e', '#b5d996', '#9dd5c8', '#cbbbe6', '#f2b9a2', '#f5d69a'],
  land: [
    { from: 'world', pick: (g) => ['304', '643', '170', '862', '352', '250', '528', '076', '218', '328', '740'].includes(g.id), name: (g) => g.properties.name, border: false },
    { from: 'na', pick: (g) => ['VIR', 'PRI', 'AIA', 'CYM', 'BMU', 'VGB', 'TCA', 'MSR', 'ABW', 'CUW', 'SPM', 'MAF', 'BLM', 'SXM'].includes(g.id), name: (g) => g.id },
  ],
  about: 'The 23 sovereign countries of North America, Central America and the Caribbean, each ' +
    'with its capital. Greenland, Puerto Rico and the other dependencies are drawn as land.',
  takenFromNa: 'layer `countries`: the 23 countries and the dependencies of the Caribbean ' +
    '(one topology, so shared borders are identical); layer `lakes`',
  takenFromWorld: 'Greenland (whole: the file above cuts it at 45 W), Iceland, Russia, Colombia, ' +
    'Venezuela and the French and Dutch islands of the Caribbean, as land',
  lookupText: 'country (GeoNames country code)',
  placesText: 'Up to three towns per country; the small island countries have none: at 1x they ' +
    'are a few pixels, their marker the place to click.',
};
